#include "echeckbox.h"

eCheckbox::eCheckbox(eWidget *parent, int checked, int takeFocus, bool swapTextPixmap,
                     const char *deco)
    : eButton(parent, nullptr, takeFocus, deco), m_checkState(checked ? 1 : 0),
      m_swapped(swapTextPixmap)
{
    // The vtable is fixed, so the toggle is a slot. It is connected first, so that every other slot
    // sees the new state.
    signalSelected().connect([this] {
        setCheck(!isChecked());
        m_checkedChanged.emit(m_checkState);
    });
}

eCheckbox::~eCheckbox() = default;

void eCheckbox::setCheck(int checked)
{
    m_checkState = checked ? 1 : 0;
    changed();
}
