// The execution states a compile or a run ends in; 0 is success.
#pragma once

namespace varnel {

// ORDER STATE: made from state_list.h, as is the table of texts.
enum State : int {
#define VARNEL_STATE(id, number, text) STATE_##id = (number),
#include "script/state_list.h"
#undef VARNEL_STATE
};

// The text shown for a state; "General error" for codes without one.
const char* StateText(int state);

}  // namespace varnel
