#include "calc/CalcTrace.h"

TCalcTrace*& ActiveCalcTrace() {
    static TCalcTrace* active = nullptr;
    return active;
}
