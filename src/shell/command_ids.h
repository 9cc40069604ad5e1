// The command ids of the main window's menus, toolbar and accelerators. The
// numbers are the ones the window's resources have always used; help pages
// and tests refer to commands by them.
#pragma once

namespace varnel {

enum CommandId : int {
  ID_CHANGE_TEMPLATE = 32777,
  ID_VIEW_FIRST = 32780,  // View 0; View n is ID_VIEW_FIRST + n
  ID_VIEW_LAST = 32789,
  ID_MAIN_INPUT = 32790,
  ID_CONFIGURE = 32791,
  ID_EXECUTE = 32792,
  ID_COMPUTE_EXPRESSION = 32793,
  ID_SAVE_CONTENTS = 32794,
  ID_CLEAR_ALL = 32795,
  // The first id after the application's own commands.
  ID_EDIT_FIND_PREVIOUS = 32796,
  ID_SMOOTH_PICTURES = 32799,

  ID_FILE_NEW = 57600,
  ID_FILE_OPEN = 57601,
  ID_FILE_CLOSE = 57602,
  ID_FILE_SAVE = 57603,
  ID_FILE_SAVE_AS = 57604,
  ID_FILE_PRINT_SETUP = 57606,
  ID_FILE_PRINT = 57607,
  ID_FILE_PRINT_PREVIEW = 57608,
  ID_FILE_MRU_FIRST = 57616,
  ID_EDIT_COPY = 57634,
  ID_EDIT_CUT = 57635,
  ID_EDIT_FIND = 57636,
  ID_EDIT_PASTE = 57637,
  ID_EDIT_FIND_NEXT = 57640,  // the framework's Repeat command
  ID_EDIT_REPLACE = 57641,
  ID_EDIT_SELECT_ALL = 57642,
  ID_EDIT_UNDO = 57643,
  ID_WINDOW_ARRANGE = 57649,
  ID_WINDOW_CASCADE = 57650,
  ID_WINDOW_TILE = 57651,
  ID_APP_ABOUT = 57664,
  ID_APP_EXIT = 57665,
  ID_HELP_INDEX = 57666,
  ID_HELP_USING = 57667,
  ID_CONTEXT_HELP = 57668,
  ID_HELP = 57669,
  ID_NEXT_PANE = 57680,
  ID_PREV_PANE = 57681,
  ID_VIEW_TOOLBAR = 59392,
  ID_VIEW_STATUS_BAR = 59393,
};

}  // namespace varnel
