// Makes the views of documents over the windows a window system provides.
#pragma once

#include "documents/window_factory.h"
#include "platform/window_system.h"

namespace varnel {

class ViewFactory : public WindowFactory {
 public:
  explicit ViewFactory(WindowSystem& windows) : windows_(windows) {}

  std::unique_ptr<DocumentWindow> MakeTextWindow(Document& document) override;
  std::unique_ptr<DocumentWindow> MakeGraphicsWindow(Document& document) override;

 private:
  WindowSystem& windows_;
};

}  // namespace varnel
