#pragma once

namespace toolkit {

// Shows Qt's own texts that the program's windows use (a text box's context
// menu) in Serbian, from the translation built into the program. Call once,
// after the QApplication is made.
void useSerbianQtTexts();

} // namespace toolkit
