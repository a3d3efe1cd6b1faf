#pragma once

namespace toolkit {

// Whether a window can be shown at all: a display is named and, for X11, it
// answers. Without one Qt would abort with a cryptic message; a program asks
// first and says it plainly.
bool haveDisplay();

} // namespace toolkit
