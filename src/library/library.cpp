/*
 * Puts the separate registration steps of the operators and the function groups behind one entry
 * point.
 */
#include "library/library.h"

#include "library/control_functions.h"
#include "library/file_functions.h"
#include "library/math_functions.h"
#include "library/string_functions.h"
#include "library/user_interaction.h"
#include "script/operators.h"

namespace varnel {

void RegisterLibrary() {
  // A local static's initialiser runs once; threads that call meanwhile wait until the whole
  // lambda has finished.
  static const bool registered = [] {
    RegisterOperators();
    RegisterControlFunctions();
    RegisterMathFunctions();
    RegisterStringFunctions();
    RegisterFileFunctions();
    RegisterUserInteraction();
    return true;
  }();
  (void)registered;
}

}  // namespace varnel
