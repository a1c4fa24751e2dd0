#include "ebutton.h"

#include "echeckbox.h"

eButton::eButton(eWidget *parent, eLabel *descr, int takeFocus, const char *deco)
    : eLabel(parent, 0, takeFocus, deco), m_description(descr)
{}

eButton::~eButton() = default;

void eButton::activate()
{
    // The toolkit's virtual tables are fixed, so the check box's own part of selecting is
    // found by its type rather than by an override.
    if (auto *box = dynamic_cast<eCheckbox *>(this)) {
        box->setCheck(!box->isChecked());
        box->signalChecked().emit(box->isChecked());
    }
    m_selected.emit();
}
