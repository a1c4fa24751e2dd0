#include "echeckbox.h"

eCheckbox::eCheckbox(eWidget *parent, int checked, int takeFocus, bool swapTextPixmap,
                     const char *deco)
    : eButton(parent, nullptr, takeFocus, deco), m_checkState(checked ? 1 : 0),
      m_swapped(swapTextPixmap)
{
    // The toolkit's virtual tables are fixed, so the box's own part of being selected is a slot
    // of its own, connected before anyone else's: whoever hears the selection sees the new state.
    // The signal is the box's own, so the slot cannot outlive it.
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
