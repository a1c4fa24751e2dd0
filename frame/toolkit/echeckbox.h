#pragma once

#include "ebutton.h"

// A button that toggles when it is selected.
class E_HOST_API eCheckbox : public eButton {
public:
    // swapTextPixmap puts the box after the text.
    eCheckbox(eWidget *parent, int checked = 0, int takeFocus = 1, bool swapTextPixmap = false,
              const char *deco = "eCheckBox");
    ~eCheckbox() override;

    void setCheck(int checked);
    int isChecked() const { return m_checkState; }
    bool isSwapped() const { return m_swapped; }

    // Emitted with the new state each time the viewer toggles the box.
    sigc::signal<void(int)> &signalChecked() { return m_checkedChanged; }

private:
    int m_checkState;
    bool m_swapped;
    sigc::signal<void(int)> m_checkedChanged;
};
