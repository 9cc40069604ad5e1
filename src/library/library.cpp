#include "library/library.h"

#include "script/operators.h"

namespace varnel {

void RegisterLibrary() {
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
