/*
 * Makes a label pressable: activate() calls the selected slots before it returns.
 */
#include "ebutton.h"

eButton::eButton(eWidget *parent, eLabel *descr, int takeFocus, const char *deco)
    : eLabel(parent, 0, takeFocus, deco), m_description(descr)
{}

eButton::~eButton() = default;

void eButton::activate()
{
    m_selected.emit();
}
