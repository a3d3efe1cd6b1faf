#pragma once

namespace toolkit {

// The program's font: small enough that every caption fits the width its
// design gives it, as the designs were drawn for an 8-point system font.
void useProgramLook();

} // namespace toolkit
