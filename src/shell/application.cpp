#include "shell/application.h"

#include <QApplication>

namespace varnel {

int RunWorkbench(int argc, char** argv) {
  QApplication application(argc, argv);
  return 0;
}

}  // namespace varnel
