/*
 * Emits mivoLostFocus in place of QLineEdit's own focus-out handling.
 */
#include "widgets/mivolineedit.h"

MivoLineEdit::MivoLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void MivoLineEdit::focusOutEvent(QFocusEvent*)
{
    emit mivoLostFocus();
}
