// The evaluation stacks: frames that keep their place while later frames
// take new chunks, marks that give frames back in order, chunks made only
// as deep nesting needs them and used again afterwards.
#include "script/evaluation_stack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace varnel {
namespace {

using Arena = EvaluationStackArena;

struct Frame {
  Handle* at;
  std::size_t size;
  Arena::Mark mark;
};

// Fills a frame with values that tell it and its slots apart.
void Fill(const Frame& frame, std::size_t number) {
  for (std::size_t i = 0; i < frame.size; ++i) frame.at[i] = static_cast<Handle>(number * 7919 + i);
}

bool Holds(const Frame& frame, std::size_t number) {
  for (std::size_t i = 0; i < frame.size; ++i) {
    if (frame.at[i] != static_cast<Handle>(number * 7919 + i)) return false;
  }
  return true;
}

TEST(EvaluationStacks, NothingIsReservedBeforeTheFirstFrame) {
  Arena arena;
  EXPECT_EQ(arena.ReservedHandles(), 0u);
  Arena::Mark mark;
  ASSERT_NE(arena.Acquire(3, mark), nullptr);
  EXPECT_EQ(arena.ReservedHandles(), Arena::FIRST_CHUNK);
  arena.Restore(mark);
}

// Nesting far past the first chunk, with frames of every size including
// ones larger than a whole chunk: no frame moves or is overwritten.
TEST(EvaluationStacks, FramesStayPutWhileDeeperFramesTakeNewChunks) {
  Arena arena;
  std::vector<Frame> frames;
  const std::size_t sizes[] = {1, 0, 17, 4096, Arena::FIRST_CHUNK - 5, 3, Arena::FIRST_CHUNK * 5,
                               2};
  for (std::size_t n = 0; n < 400; ++n) {
    Frame frame{};
    frame.size = sizes[n % std::size(sizes)];
    frame.at = arena.Acquire(frame.size, frame.mark);
    ASSERT_NE(frame.at, nullptr) << n;
    Fill(frame, n);
    frames.push_back(frame);
  }
  for (std::size_t n = 0; n < frames.size(); ++n) EXPECT_TRUE(Holds(frames[n], n)) << n;
  for (std::size_t n = frames.size(); n-- > 0;) arena.Restore(frames[n].mark);
  EXPECT_EQ(arena.Now().next, nullptr);
  EXPECT_EQ(arena.Now().chunksInUse, 0u);
}

// Going deep and coming back, again and again, takes no new chunks, even
// when a frame keeps crossing from one chunk into the next.
TEST(EvaluationStacks, ChunksAreUsedAgainAfterTheNestingUnwinds) {
  Arena arena;
  std::vector<Frame> frames;
  std::size_t reserved = 0;
  for (int round = 0; round < 50; ++round) {
    for (std::size_t n = 0; n < 300; ++n) {
      Frame frame{};
      frame.size = 1000;
      frame.at = arena.Acquire(frame.size, frame.mark);
      ASSERT_NE(frame.at, nullptr);
      if (round == 0) {
        frames.push_back(frame);
      } else {
        EXPECT_EQ(frame.at, frames[n].at) << round << " " << n;
      }
    }
    for (std::size_t n = frames.size(); n-- > 0;) arena.Restore(frames[n].mark);
    if (round == 0) reserved = arena.ReservedHandles();
    EXPECT_EQ(arena.ReservedHandles(), reserved);
  }
}

// A chunk too small for a frame that comes later is made anew, larger; the
// frames before it are untouched.
TEST(EvaluationStacks, AFrameLargerThanTheNextChunkGetsAChunkOfItsOwn) {
  Arena arena;
  Frame first{nullptr, Arena::FIRST_CHUNK, {}};
  first.at = arena.Acquire(first.size, first.mark);
  Fill(first, 1);
  Frame small{nullptr, 10, {}};
  small.at = arena.Acquire(small.size, small.mark);  // makes a second chunk
  arena.Restore(small.mark);
  Frame large{nullptr, Arena::FIRST_CHUNK * 8, {}};
  large.at = arena.Acquire(large.size, large.mark);
  ASSERT_NE(large.at, nullptr);
  Fill(large, 2);
  EXPECT_TRUE(Holds(first, 1));
  EXPECT_TRUE(Holds(large, 2));
  arena.Restore(large.mark);
  arena.Restore(first.mark);
}

// A level gives its mark back twice where it leaves and then fails; the
// second time changes nothing, also for a mark that opened a chunk.
TEST(EvaluationStacks, AMarkGivenBackTwiceRestoresOnce) {
  Arena arena;
  Frame outer{nullptr, Arena::FIRST_CHUNK - 1, {}};
  outer.at = arena.Acquire(outer.size, outer.mark);
  Frame opening{nullptr, 2, {}};
  opening.at = arena.Acquire(opening.size, opening.mark);  // opens the second chunk
  Frame inner{nullptr, 3, {}};
  inner.at = arena.Acquire(inner.size, inner.mark);
  ASSERT_EQ(arena.Now().chunksInUse, 2u);
  for (const Frame* frame : {&inner, &opening}) {
    arena.Restore(frame->mark);
    arena.Restore(frame->mark);
  }
  EXPECT_EQ(arena.Now().chunksInUse, 1u);
  EXPECT_EQ(arena.Now().next, outer.at + outer.size);
  Frame again{nullptr, 2, {}};
  again.at = arena.Acquire(again.size, again.mark);
  EXPECT_EQ(again.at, opening.at);
  arena.Restore(again.mark);
  arena.Restore(outer.mark);
  arena.Restore(outer.mark);
  EXPECT_EQ(arena.Now().chunksInUse, 0u);
}

// A run broken off deep inside (by a failed allocation) leaves its marks
// unreturned; the arena goes back to where the run found it in one step.
TEST(EvaluationStacks, ReturnsToAPositionPastManyOpenedChunks) {
  Arena arena;
  Frame first{nullptr, 10, {}};
  first.at = arena.Acquire(first.size, first.mark);
  const Arena::Position start = arena.Now();
  Arena::Mark mark;
  for (int n = 0; n < 20; ++n) ASSERT_NE(arena.Acquire(Arena::FIRST_CHUNK, mark), nullptr);
  ASSERT_GT(arena.Now().chunksInUse, 3u);
  arena.ReturnTo(start);
  Frame next{nullptr, Arena::FIRST_CHUNK - 10, {}};
  next.at = arena.Acquire(next.size, next.mark);
  EXPECT_EQ(next.at, first.at + first.size);
  arena.Restore(next.mark);
  arena.Restore(first.mark);
  EXPECT_EQ(arena.Now().chunksInUse, 0u);
}

// A frame that cannot be had is refused; the frames before it and the
// arena itself go on as before.
TEST(EvaluationStacks, AFrameBeyondAnyMemoryIsRefused) {
  Arena arena;
  Frame frame{nullptr, 100, {}};
  frame.at = arena.Acquire(frame.size, frame.mark);
  Fill(frame, 3);
  Arena::Mark mark;
  for (const std::size_t size : {SIZE_MAX, SIZE_MAX / sizeof(Handle), std::size_t{1} << 60}) {
    EXPECT_EQ(arena.Acquire(size, mark), nullptr) << size;
    arena.Restore(mark);
  }
  Frame next{nullptr, 5, {}};
  next.at = arena.Acquire(next.size, next.mark);
  EXPECT_EQ(next.at, frame.at + frame.size);
  EXPECT_TRUE(Holds(frame, 3));
  arena.Restore(next.mark);
  arena.Restore(frame.mark);
}

}  // namespace
}  // namespace varnel
