// The functions that ask the user: GETUSERINPUT and ASKUSERYESNO.
#pragma once

namespace varnel {

// Binds the handlers of these builtin rows.
void RegisterUserInteraction();

}  // namespace varnel
