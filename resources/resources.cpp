/*
 * Registers the skin resources compiled into this library with Qt.
 */
#include "resources/resources.h"

#include <QtGlobal>

void initSkinResources()
{
    Q_INIT_RESOURCE(skin);
}
