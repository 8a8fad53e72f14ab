// Compile-time checks of the game's data tables (boss phases, timelines).
//
// A table's checker is a consteval function that returns the first faulty row
// and the rule it breaks, so tests can also feed it broken tables and look at
// the answer. QS_CHECK_TABLE turns a fault into a build error; the compiler
// shows the fault and the table's name in the line
//   in 'constexpr' expansion of 'tablecheck::holds(tablecheck::Fault{ROW, "RULE"}, "TABLE")'
// right above the error.
#pragma once

namespace tablecheck {

struct Fault {
    int row = -1;               // index of the faulty row from 0; -1 for none
    const char* rule = nullptr;  // what the row breaks

    constexpr bool none() const { return row < 0; }
};

// Never defined: calling it stops the constant evaluation, which makes the
// compiler print the call chain with the fault.
void tableRowBreaksARule();

consteval bool holds(Fault fault, const char* table) {
    (void)table;  // shown in the compiler's message
    if (!fault.none()) tableRowBreaksARule();
    return fault.none();
}

}  // namespace tablecheck

// Fails the build when checker(table) finds a faulty row, naming the table.
#define QS_CHECK_TABLE(checker, table) \
    static_assert(::tablecheck::holds(checker(table), #table), "table " #table " has a faulty row")
