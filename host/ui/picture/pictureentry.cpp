/*
 * Paints with a temporary painter, which loads its font on each call.
 */
#include "frontend.h"
#include "picturepainter.h"

void boxhostWritePicture(const std::vector<const eWidget *> &windows, const std::string &path)
{
    boxhost::PicturePainter().writePng(windows, path);
}
