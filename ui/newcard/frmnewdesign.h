/*
 * The table from which toolkit::Form builds the new card dialog. frmNew fetches both text boxes
 * and both buttons by name and widget type, so renaming a row or changing its kind here stops the
 * program when the dialog is made.
 */
#pragma once

#include "ui/toolkit/design.h"

// The new card dialog's design, in twips, in tab order.
namespace frmNewDesign {

using design::Kind;

// In txtGrupa the {} only fills the alignment place to reach the maximum length, one character.
inline constexpr design::Control Controls[] = {
    // name        kind          inside   caption                                                 left   top  width height
    {"Label1",   Kind::Label,   nullptr, "Tablica koju ste uneli ne postoji u bazi podataka. ",  248,  135, 3495,  195},
    {"Label2",   Kind::Label,   nullptr, "Tip automobila je: ",                                  135,  495, 1290,  195},
    {"Label3",   Kind::Label,   nullptr, "Grupa je:",                                            765,  855,  645,  195},
    {"txtModel", Kind::TextBox, nullptr, "",                                                    1485,  495, 2445,  240},
    {"txtGrupa", Kind::TextBox, nullptr, "",                                                    1485,  855,  330,  240, {}, 1},
    {"cmdOK",    Kind::Button,  nullptr, "Napravi novi karticu",                                1485, 1215, 1185,  465},
    {"cmdExit",  Kind::Button,  nullptr, "Prekini",                                             2745, 1215, 1185,  465},
};

// The client area is 3990 by 1800 twips, so the lowest controls, ending at 1215 + 465 = 1680, fit
// whole and can take focus.
inline constexpr design::Window Window{"Pravljenje nove kartice", 3990, 1800, false, Controls};

} // namespace frmNewDesign
