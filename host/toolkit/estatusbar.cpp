#include "estatusbar.h"

#include "focusorder.h"

eStatusBar::eStatusBar(eWidget *parent, const char *deco) : eLabel(parent, 0, 0, deco)
{
    if (parent)
        boxhost::showHelpOfFocus(getRoot());
}

eStatusBar::~eStatusBar() = default;
