#pragma once

namespace toolkit {

// Whether a window can be shown at all. Without a display Qt would abort
// with a cryptic message; a program asks first and says it plainly.
bool haveDisplay();

} // namespace toolkit
