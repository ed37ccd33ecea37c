#pragma once
// Skin pictures decoded once per state of their file and kept in Qt's pixmap cache, keyed by the
// file's stamp (filestamp.h) rather than by QPixmap's own key, whose file time costs a local-time
// conversion per picture.
//
// Pictures shown smaller than they are stored (the mouse pictures are drawn for twice the base
// scale) are smoothly scaled to the size asked for and only that result is kept: the full-size
// picture is dropped at once, and a relayout at the same size reuses the scaled picture.

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

// The picture in the file, as QPixmap(path) gives it; a null pixmap when the file does not load.
QPixmap skinPicture(const QString& path);

// Decodes pictures on worker threads while it lives, for a start that has other work to do
// meanwhile. The first skinPicture() of one of these files takes the decoded picture, waiting
// for its worker if need be, when the file is unchanged since; otherwise it decodes the file
// itself. Made on the GUI thread after the application object, and gone before it: Qt looks its
// image plug-ins up while a worker decodes, and the destructor waits for the workers and lets go
// of what was not taken. While one lives, another does nothing.
class SkinPicturePrefetch {
public:
    explicit SkinPicturePrefetch(const QStringList& paths);
    ~SkinPicturePrefetch();
    SkinPicturePrefetch(const SkinPicturePrefetch&) = delete;
    SkinPicturePrefetch& operator=(const SkinPicturePrefetch&) = delete;

    // While one lives, another worker makes what scaledPicture(path, size, mode) will be asked
    // for, and that call takes it on the same terms. Without one it does nothing.
    static void addScaled(const QString& path, const QSize& size, Qt::AspectRatioMode mode);

private:
    bool m_owner = false;
};

// The picture in the file, scaled as QPixmap::scaled(size, mode, Qt::SmoothTransformation) would
// scale it; a null pixmap when the file does not load. A changed file is read again.
QPixmap scaledPicture(const QString& path, const QSize& size, Qt::AspectRatioMode mode);
