#pragma once

#include "ui/toolkit/form.h"

// The main window's state table: for each handler of both windows, the
// window values it sets, in its order. The window shows one of five views,
// made only by its outer size and the flags of its three panels:
//   start view         1155 high, the top button row only
//   plate entry view   2310 high, Frame1 (plate entry)
//   card view          2760 high, Frame2 (card)
//   wash entry view    4440 high and wide, Frame2 and Frame3 (wash entry) beside ListView1
//   wash history view  4440 high and wide, Frame2 beside ListView1
// Panels flagged shown but lying below the client area are cut off by it.
namespace windowState {

using toolkit::Step;

inline constexpr int NarrowWidth = 4830;
inline constexpr int WideWidth = 11000;
inline constexpr int StartHeight = 1155;
inline constexpr int PlateEntryHeight = 2310;
inline constexpr int CardHeight = 2760;
inline constexpr int WashHeight = 4440;

inline constexpr Step height(int twips) { return {Step::Height, twips, nullptr}; }
inline constexpr Step width(int twips) { return {Step::Width, twips, nullptr}; }
inline constexpr Step show(const char *frame) { return {Step::Show, 0, frame}; }
inline constexpr Step hide(const char *frame) { return {Step::Hide, 0, frame}; }

// Load of the main window: the start view, panel flags as designed.
inline constexpr Step Load[] = {height(StartHeight), width(NarrowWidth)};
// "Unos Tablice": the plate entry view, width kept.
inline constexpr Step EnterPlate[] = {height(PlateEntryHeight), show("Frame1"), hide("Frame2"), hide("Frame3")};
// "Potvrdi" with a plate the store holds: the card view, width kept.
inline constexpr Step PlateFound[] = {hide("Frame1"), show("Frame2"), height(CardHeight)};
// "Otkazi" of the plate entry panel: the start view, width and flags kept.
inline constexpr Step LeavePlateEntry[] = {height(StartHeight)};
// "Otkazi" of the card panel, and of the wash entry panel: the narrow start view.
inline constexpr Step CloseCard[] = {show("Frame1"), hide("Frame2"), height(StartHeight), width(NarrowWidth)};
// "Novo Pranje": the wash entry view.
inline constexpr Step NewWash[] = {height(WashHeight), width(WideWidth), hide("Frame1"), show("Frame2"), show("Frame3")};
// "Prikaz pranja": the wash history view.
inline constexpr Step ShowWashes[] = {height(WashHeight), width(WideWidth), hide("Frame1"), show("Frame2"), hide("Frame3")};
// "Snimi": the narrow start view with every panel hidden.
inline constexpr Step SaveWash[] = {hide("Frame1"), hide("Frame2"), hide("Frame3"), height(StartHeight), width(NarrowWidth)};
// "Napravi novi karticu" of the new card dialog: the wash entry view, from any view.
inline constexpr Step MakeCard[] = {hide("Frame1"), show("Frame2"), show("Frame3"), width(WideWidth), height(WashHeight)};

} // namespace windowState
