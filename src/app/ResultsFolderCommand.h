#pragma once

class Form1;

// The "..." button beside the results folder: puts the chosen folder, ending
// in "/", into Text3 (whose change handler stores it at once).
class ResultsFolderCommand
{
public:
    explicit ResultsFolderCommand(Form1& form);

    void PushButton4_Click();

private:
    Form1& m_form;
};
