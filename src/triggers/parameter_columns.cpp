/*
 * Copies the numbered columns of three kinds of table row into one pair of arrays, so that the
 * readers need not know the kind of row. Column n lands at index n - 1, so the order of the lists
 * below matters.
 */
#include "triggers/parameter_columns.h"

#include "tables/rows/state_rows.h"
#include "tables/rows/trigger_rows.h"

namespace rr {

// Only six of the nine slots are filled; columns 7 to 9 read as an empty name and 0.
ParameterColumns::ParameterColumns(const ExcelTriggerCondition& row)
    : names_{row.triggerDataName1, row.triggerDataName2, row.triggerDataName3,
             row.triggerDataName4, row.triggerDataName5, row.triggerDataName6},
      literals_{row.triggerDataInt1, row.triggerDataInt2, row.triggerDataInt3,
                row.triggerDataInt4, row.triggerDataInt5, row.triggerDataInt6} {}

// Fills all nine slots. Ground also reads the literal after its column, so 8 is the last column it
// can take.
ParameterColumns::ParameterColumns(const ExcelTriggerAction& row)
    : names_{row.actionDataName1, row.actionDataName2, row.actionDataName3, row.actionDataName4, row.actionDataName5,
             row.actionDataName6, row.actionDataName7, row.actionDataName8, row.actionDataName9},
      literals_{row.actionDataInt1, row.actionDataInt2, row.actionDataInt3, row.actionDataInt4, row.actionDataInt5,
                row.actionDataInt6, row.actionDataInt7, row.actionDataInt8, row.actionDataInt9} {}

ParameterColumns::ParameterColumns(const ExcelStateEffect& row)
    : names_{row.dataName1, row.dataName2, row.dataName3, row.dataName4, row.dataName5, row.dataName6},
      literals_{row.dataInt1, row.dataInt2, row.dataInt3, row.dataInt4, row.dataInt5, row.dataInt6} {}

}  // namespace rr
