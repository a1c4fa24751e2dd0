#include "echeckbox.h"

eCheckbox::eCheckbox(eWidget *parent, int checked, int takeFocus, bool swapTextPixmap,
                     const char *deco)
    : eButton(parent, nullptr, takeFocus, deco), m_checkState(checked ? 1 : 0),
      m_swapped(swapTextPixmap)
{}

eCheckbox::~eCheckbox() = default;

void eCheckbox::setCheck(int checked)
{
    m_checkState = checked ? 1 : 0;
    changed();
}
