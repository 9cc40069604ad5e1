// Windows are made through a factory the program installs: the workbench's
// makes child frames, the headless runner's keeps them in memory.
#pragma once

#include <memory>

#include "documents/document_window.h"

namespace varnel {

class Document;

class WindowFactory {
 public:
  virtual ~WindowFactory() = default;

  // A new window of the document, not numbered yet; null when it cannot be
  // made.
  virtual std::unique_ptr<DocumentWindow> MakeTextWindow(Document& document) = 0;
  virtual std::unique_ptr<DocumentWindow> MakeGraphicsWindow(Document& document) = 0;
};

}  // namespace varnel
