/*
 * A compile-time table from which toolkit::Form builds the main window: the title, the client size
 * and one row per control. Form walks the rows once from top to bottom, so a frame must come above
 * the controls inside it, and the rows that take focus form the tab order. Names are the keys for
 * later lookups and for the show and hide steps in windowState. Frame1 and Frame2 cover the same
 * area, so those steps show one and hide the other, while window size alone decides whether
 * ListView1 is in sight.
 */
#pragma once

#include "ui/toolkit/design.h"

// The main window's design. Places and sizes in twips; controls in a panel are
// placed from the panel's top-left corner. The rows are in tab order.
namespace frmBlistanaDesign {

using design::Kind;

// The trailing values, where given, are alignment, maximum length and the shown flag, so Frame2
// starts hidden. ListView1 starts at 4770, just past the narrow client width of 4830 - 90 = 4740,
// and List1 at 5400, below the tallest client height of 4440 - 480 = 3960. Labels with a width of
// 45 are only placeholders, as Form sizes each label to its caption.
inline constexpr design::Control Controls[] = {
    // name          kind           inside    caption                  left   top  width height
    {"cmdEnter",   Kind::Button,   nullptr,  "Unos Tablice",            45,    45, 2985,  510},
    {"cmdQuit",    Kind::Button,   nullptr,  "Izlaz",                 3105,    45, 1590,  510},
    {"List1",      Kind::ListBox,  nullptr,  "",                      2880,  5400, 4740, 3540}, // never in sight
    {"Frame1",     Kind::Frame,    nullptr,  "",                       248,   630, 4245, 1005}, // plate entry
    {"txtTablica", Kind::TextBox,  "Frame1", "",                        90,   405, 2805,  285},
    {"cmdOK",      Kind::Button,   "Frame1", "Potvrdi",               2970,   225, 1095,  330},
    {"Command1",   Kind::Button,   "Frame1", "Otkazi",                2970,   585, 1095,  330},
    {"Label1",     Kind::Label,    "Frame1", "Unesi tablicu:",          90,   180,  960,  195},
    {"Frame2",     Kind::Frame,    nullptr,  "",                       248,   585, 4245, 1590, {}, 0, false}, // card
    {"Label2",     Kind::Label,    "Frame2", "Tablica:",               855,   315,  570,  195},
    {"Label3",     Kind::Label,    "Frame2", "Grupa:",                 945,   630,  480,  195},
    {"lblTablica", Kind::Label,    "Frame2", "",                      1485,   315,   45,  195},
    {"lblGrupa",   Kind::Label,    "Frame2", "",                      1485,   630,   45,  195},
    {"lblModel",   Kind::Label,    "Frame2", "",                      1485,   945,   45,  195},
    {"lblBroj",    Kind::Label,    "Frame2", "",                      1485,  1260,   45,  195},
    {"Command2",   Kind::Button,   "Frame2", "Otkazi",                3015,  1080, 1095,  330},
    {"Command3",   Kind::Button,   "Frame2", "Novo Pranje",           3015,   270, 1095,  330},
    {"Command4",   Kind::Button,   "Frame2", "Prikaz pranja",         3015,   675, 1095,  330},
    {"Frame3",     Kind::Frame,    nullptr,  "",                       270,  2250, 4245, 1590}, // wash entry
    {"ListView1",  Kind::ListView, nullptr,  "",                      4770,    45, 6045, 3795}, // wash history
    {"Label5",     Kind::Label,    "Frame2", "Broj pranja:",           630,  1260,  795,  195},
    {"Label4",     Kind::Label,    "Frame2", "Model automobila:",      135,   945, 1290,  195},
    {"Label6",     Kind::Label,    "Frame3", "Usluga:",               1065,   720,  540,  195, Qt::AlignRight},
    {"Label7",     Kind::Label,    "Frame3", "Radnik koji usluzuje:",  135,   360, 1455,  195},
    {"txtRadnik",  Kind::TextBox,  "Frame3", "",                      1710,   360, 2400,  240},
    {"txtUsluga",  Kind::TextBox,  "Frame3", "",                      1710,   720, 2400,  240},
    {"cmdNewWash", Kind::Button,   "Frame3", "Snimi",                 1575,  1125, 1230,  375},
    {"cmdEnd3",    Kind::Button,   "Frame3", "Otkazi",                2880,  1125, 1230,  375},
};

// The size is the client area: with the frame allowance the outer size is 8070 by 4440 twips, the
// height of the wash views. The true asks for a minimize button.
inline constexpr design::Window Window{"Auto Blistana", 7980, 3960, true, Controls};

} // namespace frmBlistanaDesign
