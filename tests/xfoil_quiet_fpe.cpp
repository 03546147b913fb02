// Preloaded into XFOIL by its tests: Debian's xfoil traps floating-point exceptions from its
// run-time's start-up, and its panel solution (PANE, OPER) then dies with SIGFPE on arithmetic
// that is harmless untrapped. These empty definitions take the place of the run-time's own, so
// that the trap is never set.
extern "C" {
void _gfortran_set_fpe(int /*trapped*/) {}
void _gfortran_set_options(int /*count*/, const int* /*options*/) {}
}
