// Rules for blackboard variables. A name that no table declares warns on every access, in the middle of a battle.
#include "content/tables/variable_rules.h"

#include <algorithm>
#include <set>

#include "blackboard/base_vars.h"
#include "content/tables/table_check.h"
#include "engine/core/number_reader.h"
#include "tables/csv.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/variable_rows.h"

namespace rr {
namespace {

// A name column that means something special for some kinds of node.
struct NodeColumn {
    std::string_view table;
    std::string_view kindColumn;
    std::string_view column;
    // The values of kindColumn for which the column has its special meaning.
    std::vector<int> kinds;

    bool Covers(const SourceRow& row, std::string_view name) const {
        // The table is compared first because Cell throws for a column that the row's table lacks,
        // and kindColumn belongs to this table alone.
        return row.table->name == table && name == column &&
               std::ranges::count(kinds, parse_int(row.Cell(kindColumn))) > 0;
    }
};

// Where trigger actions write their result. A result under the empty name would replace every literal that the trigger
// reads after it. Skill nodes declare their own.
const NodeColumn kOutputs[] = {
    {"TriggerAction", "actionType", "actionDataName2", {5, 8}},
    {"StateEffect", "type", "dataName1", {15}},
};

// Where a name is not a variable's: SetPosWithSlotToBB names a slot, and CreateArea a file.
const NodeColumn kPlainTexts[] = {{"SkillEvent", "eventType", "eventIntName2", {7, 63}}};

bool IsAmong(std::span<const NodeColumn> columns, const SourceRow& row, std::string_view name) {
    return std::ranges::any_of(columns, [&](const NodeColumn& column) { return column.Covers(row, name); });
}

// Visits each cell whose column has the given role, with its text unquoted. Empty names are
// visited too, so a visitor has to decide what they mean. Cells that kPlainTexts covers are left
// out for both declaring and naming, which keeps slots and file names from being taken for
// variables.
void ForEachName(TableCheck& check, VariableRole role, auto visit) {
    for (const SourceRow& row : check.SourceRows()) {
        for (const TableColumn& column : row.table->columns) {
            if (column.rule.variable != role || IsAmong(kPlainTexts, row, column.name)) continue;
            visit(row, column, row.Text(column.name));
        }
    }
}

void NamesFit(TableCheck& check) {
    for (const VariableRole role : {VariableRole::Declares, VariableRole::Names}) {
        ForEachName(check, role, [&](const SourceRow& row, const TableColumn& column, std::string_view name) {
            const bool isFieldWider = column.capacity != FixedText32::kCapacity;  // else the column has refused it
            // The size counts bytes, not characters, so a name in a script of several bytes a
            // character reaches the limit sooner.
            if (isFieldWider && name.size() > FixedText32::kCapacity) {
                check.Error(row, column.name, fmt::format("a name holds at most {} bytes", FixedText32::kCapacity));
            }
        });
    }
}
RR_REGISTER_TABLE_RULE(NamesFit);

std::vector<std::string> NamesTheGameUses() {
    std::vector<std::string> names = {"", "Boss"};
    for (const BlackboardKey& key :
         {SkillBlackboardBaseVar::BaseVector3_SrcPos, SkillBlackboardBaseVar::BaseVector3_TargetPos,
          SkillBlackboardBaseVar::BaseEntity_Owner, SkillBlackboardBaseVar::BaseEntity_Target,
          SkillBlackboardBaseVar::BaseEntity_HitTarget}) {
        names.push_back(key.Name().Str());
    }
    // Part numbers start at 1 and run up to the capacity of partIDs: a capacity of 3 would give
    // BossPart1 to BossPart3. Taking it from the field's type keeps the names in step with the
    // table.
    for (size_t part = 1; part <= decltype(ExcelMultiPartBoss::partIDs)::kCapacity; ++part) {
        names.push_back(fmt::format("BossPart{}", part));
    }
    return names;
}

// Looks from two sides at one set of declared names: first the names that the code itself uses,
// then those in the cells. The former have no row to blame, so they are reported against the table
// as a whole.
void VariablesAreDeclared(TableCheck& check) {
    const BlackboardSharedData declared = DeclaredVariables(check);
    for (const std::string& name : NamesTheGameUses()) {
        if (declared.ContainsKey(name)) continue;
        check.TableError<ExcelSkillBlackboard>(
            fmt::format("the game uses the name '{}', which no table declares", name));
    }
    ForEachName(check, VariableRole::Names, [&](const SourceRow& row, const TableColumn& of, std::string_view name) {
        const std::string_view column = of.name;
        // An empty name is an error only where a node writes its output. Elsewhere it stands for a
        // parameter without a name and passes both tests.
        if (name.empty() && IsAmong(kOutputs, row, column)) check.Error(row, column, "the node's output needs a name");
        if (!name.empty() && !declared.ContainsKey(name)) {
            check.Error(row, column, fmt::format("no table declares the variable '{}'", name));
        }
    });
}
RR_REGISTER_TABLE_RULE(VariablesAreDeclared);

// Each turn reads one number and cuts it off with its slash, and the last number is read after the
// loop. For 3 components, `1/2/3` leaves `3` to the end, while `1/2` fails in the second turn for
// want of a slash. A surplus part stays in the text of the final read, as `3/4` does for
// `1/2/3/4`.
bool IsVector(std::string_view text, int components) {
    for (; components > 1; --components) {
        const size_t slash = text.find('/');
        if (slash == text.npos || !ReadFloat(text.substr(0, slash))) return false;
        text.remove_prefix(slash + 1);
    }
    return ReadFloat(text).has_value();
}

bool ReadsAs(std::string_view type, std::string_view value) {
    // An empty value passes for every type, and so does any value whose type is not named below.
    if (value.empty()) return true;
    if (type == "bool" || type == "int") return ReadInt(value).has_value();
    if (type == "float") return ReadFloat(value).has_value();
    // The last character of the type is its number of components: '3' - '0' makes 3 for Vector3.
    if (type == "Vector2" || type == "Vector3" || type == "Vector4") return IsVector(value, type.back() - '0');
    return true;
}

template <class Row>
void ValuesReadAsTheirType(TableCheck& check) {
    for (const Row& row : Row::Rows()) {
        if (ReadsAs(row.type, row.value)) continue;
        check.Error(row, "value", fmt::format("'{}' does not read as {}", row.value, row.type));
    }
}
RR_REGISTER_TABLE_RULE(ValuesReadAsTheirType<ExcelCharacterInitBlackboard>);
RR_REGISTER_TABLE_RULE(ValuesReadAsTheirType<ExcelSkillBlackboard>);

// The empty name is declared so that a parameter without a name does not warn, but it must never hold a value.
void NothingHoldsTheEmptyName(TableCheck& check) {
    // The table is part of the key because the same id may occur in several tables.
    std::set<std::pair<std::string_view, int>> nameless;  // by table and id
    for (const SourceRow& row : check.SourceRows()) {
        for (const TableColumn& column : row.table->columns) {
            if (column.rule.variable != VariableRole::Declares || !row.Text(column.name).empty()) continue;
            nameless.emplace(row.table->name, parse_int(row.cells.front()));
        }
    }
    // A second pass is needed, since a row can refer to a nameless variable that stands in a later
    // row or table.
    for (const SourceRow& row : check.SourceRows()) {
        for (const TableColumn& column : row.table->columns) {
            for (const int id : parse_int_array(row.Cell(column.name))) {
                // Compares with the table that the column's ids point to, so an equal number in an
                // unrelated column is not reported. A cell that lists several ids is checked id by
                // id.
                if (!nameless.contains({column.rule.idOf, id})) continue;
                check.Error(row, column.name,
                            fmt::format("variable {} has no name, and would replace every literal", id));
            }
        }
    }
}
RR_REGISTER_TABLE_RULE(NothingHoldsTheEmptyName);

}  // namespace

BlackboardSharedData DeclaredVariables(TableCheck& check) {
    BlackboardSharedData declared;
    // An empty declaring cell adds the empty name like any other, and a name declared in several
    // rows is simply added again.
    ForEachName(check, VariableRole::Declares,
                [&](const SourceRow&, const TableColumn&, std::string_view name) { declared.Add(name); });
    return declared;
}

}  // namespace rr
