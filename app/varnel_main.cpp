// varnel: the desktop workbench.
#include "shell/application.h"

int main(int argc, char** argv) { return varnel::RunWorkbench(argc, argv); }
