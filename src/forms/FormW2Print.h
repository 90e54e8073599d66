#pragma once

// The printed Forms W-2 and W-3: the parameters of the templates "FormW2"
// (employee copies B, C and 2, one employee per page), "FormW2_CopyD1"
// (Copy D for the employer or Copy 1 for the state, four per page),
// "FormW2_SSA" (Copy A, two per page, preview only), "W2Worksheet" and
// "FormW3", and the page lists built from them.

#include "forms/FormCommon.h"
#include "forms/FormW2.h"
#include "forms/FormW3.h"

#include <vector>

class TCompanyRec;
class TPageList;

// The copy type dialog's choices, in its order; the worksheet is no copy of
// the form but every box of every W-2 on a list, for checking.
enum class TW2Copy { Employee, Employer, State, SSA, Worksheet };

QString W2CopyLabel(TW2Copy copy);

// The parameters of one W-2 on the copy. `slot` 0 gives the names without a
// slot number (the employee copies); 1 to 4 the names of that slot, with an
// underscore before the number when the name ends in a digit ("Box1_2").
// The SSN is masked on the employee and employer copies when `maskSSN`.
TFormParams W2Params(const TFormW2& w, const TCompanyRec& co, TW2Copy copy, bool maskSSN,
                     int slot = 0);

// The W-2s of `printed` (those that get a W-2, in the order to print) on the
// copy: one per page, four per page with "******* VOID *******" in the empty
// slots of the last page, or two per page with "Void2" on an odd last one.
// Nothing to print leaves `pages` empty. Throws EPrintException as the form
// project does.
void PrintW2Copies(TPageList& pages, const std::vector<TFormW2>& printed, const TCompanyRec& co,
                   TW2Copy copy, bool maskSSN);

// The SSA copy's order: last name, suffix, first name, middle name.
std::vector<TFormW2> InNameOrder(std::vector<TFormW2> w2s);

// The W-2 worksheet ("W2Worksheet"): eight W-2s to a landscape page with
// every box, the W-3 totals under the last.
void PrintW2Worksheet(TPageList& pages, const std::vector<TFormW2>& printed,
                      const TW3Totals& totals, const TCompanyRec& co);
// The parameters of one worksheet page: rows `first` to `first + 7` of
// `printed`, and the totals when `last`.
TFormParams W2WorksheetParams(const std::vector<TFormW2>& printed, int first, int pages,
                              const TW3Totals& totals, const TCompanyRec& co);

// "FormW3" filled from the totals and entries; the file copy and the date
// as the copy dialog gives them.
TFormParams W3Params(const TW3Totals& t, const TW3Entries& w, const TCompanyRec& co,
                     const TFormPrint& print);
// The W-3 page; its face says "NOT APPROVED BY SSA": it can be previewed
// only.
void PrintW3(TPageList& pages, const TW3Totals& t, const TW3Entries& w, const TCompanyRec& co,
             const TFormPrint& print);
