#pragma once

// Shows Qt's own texts in the report's window in Serbian: a text box's menu,
// as in the register, and the report's file dialog and message buttons.
// Call once, after the QApplication is made.
void useSerbianReportQtTexts();
