// Window/Cascade: the document windows of the area overlap from the top
// left corner down, each one title bar lower and further right than the one
// behind it, the active window in front. Every window stays a size that
// can be worked in, at least half the area each way; the area's own
// cascade sizes windows by their contents' size hints, which leaves text
// windows small and a picture, which has no preferred size, a bare title
// bar.
#pragma once

class QMdiArea;

namespace varnel {

void CascadeWindows(QMdiArea& area);

}  // namespace varnel
