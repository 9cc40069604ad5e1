#include "script/program_listing.h"

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "script/builtin_table.h"
#include "script/cell_pool.h"
#include "script/operator_table.h"
#include "script/program_context.h"
#include "script/script_limits.h"
#include "script/state_codes.h"
#include "script/value_text.h"

namespace varnel {

namespace {

constexpr int ATOM_PRECEDENCE = 9999;

// Listing text kept as pieces that are joined without copying, so that
// every character is copied once, into the finished listing, however deep
// the expression nests or however long the program is.
class PieceText {
 public:
  using Piece = std::uint32_t;
  static constexpr Piece NONE = 0xFFFFFFFFu;

  Piece Leaf(std::string_view text) {
    Node node;
    node.offset = chars_.size();
    node.length = text.size();
    chars_.append(text);
    return Add(node);
  }

  Piece Marker() {
    const Piece piece = Leaf(std::string_view(&LISTING_MARKER, 1));
    nodes_[piece].marker = true;
    return piece;
  }

  // Joins the parts in order; NONE parts are left out.
  Piece Join(std::initializer_list<Piece> parts) { return Join(std::vector<Piece>(parts)); }

  Piece Join(const std::vector<Piece>& parts) {
    Node node;
    node.isLeaf = false;
    node.firstPart = static_cast<std::uint32_t>(parts_.size());
    for (const Piece part : parts) {
      if (part == NONE) continue;
      parts_.push_back(part);
      node.length = SaturatingAdd(node.length, nodes_[part].length);
    }
    node.partCount = static_cast<std::uint32_t>(parts_.size() - node.firstPart);
    return Add(node);
  }

  std::size_t Length(Piece piece) const { return nodes_[piece].length; }

  MarkedListing Flatten(Piece root) const;

 private:
  struct Node {
    std::size_t offset = 0;  // a leaf's text in chars_
    std::size_t length = 0;  // of the whole piece, saturating
    std::uint32_t firstPart = 0;
    std::uint32_t partCount = 0;
    bool isLeaf = true;
    bool marker = false;
  };

  static std::size_t SaturatingAdd(std::size_t a, std::size_t b) {
    return b > SIZE_MAX - a ? SIZE_MAX : a + b;
  }

  Piece Add(const Node& node) {
    nodes_.push_back(node);
    return static_cast<Piece>(nodes_.size() - 1);
  }

  std::string chars_;
  std::vector<Node> nodes_;
  std::vector<Piece> parts_;
};

MarkedListing PieceText::Flatten(Piece root) const {
  MarkedListing listing;
  listing.text.reserve(nodes_[root].length);
  bool markerSeen = false;
  // Walked with an explicit stack: a long chain of operators nests deeply.
  std::vector<std::pair<Piece, std::uint32_t>> walk;
  walk.emplace_back(root, 0);
  while (!walk.empty()) {
    auto& [piece, nextPart] = walk.back();
    const Node& node = nodes_[piece];
    if (node.isLeaf) {
      if (node.marker && !markerSeen) {
        listing.markerAt = listing.text.size();
        markerSeen = true;
      }
      listing.text.append(chars_, node.offset, node.length);
      walk.pop_back();
    } else if (nextPart == node.partCount) {
      walk.pop_back();
    } else {
      const Piece part = parts_[node.firstPart + nextPart];
      ++nextPart;
      walk.emplace_back(part, 0);
    }
  }
  if (!markerSeen) listing.markerAt = listing.text.size();
  return listing;
}

using Piece = PieceText::Piece;

// Whether a op (b op2 c) may be written a op b op2 c, which reads back as
// (a op b) op2 c.
bool RegroupsToTheLeft(int row, int rightRow) {
  switch (row) {
    case BUILTIN_ADD:
      return rightRow == BUILTIN_ADD || rightRow == BUILTIN_SUBTRACT;
    case BUILTIN_MULTIPLY:
    case BUILTIN_AND:
    case BUILTIN_OR:
      return rightRow == row;
    default:
      return false;
  }
}

// Rebuilds infix text from the postfix list: every element leaves an entry
// (its precedence and text) on a stack, operators and calls combine the
// entries of their arguments, and each ';' moves a finished expression to
// the output.
class ProgramLister {
 public:
  ProgramLister(ProgramContext& context, std::int64_t mark)
      : context_(context),
        mark_(mark),
        openParen_(text_.Leaf("(")),
        closeParen_(text_.Leaf(")")),
        comma_(text_.Leaf(",")),
        minus_(text_.Leaf("-")),
        minusParen_(text_.Leaf("-(")) {
    output_.push_back(text_.Leaf("{"));
  }

  bool AddElement(Handle element, std::int64_t position);
  std::optional<MarkedListing> Finish();

 private:
  static constexpr int NO_OPERATOR = -1;

  struct Entry {
    int precedence;
    Piece text;
    int row;  // the builtin row of an operator expression, or NO_OPERATOR
  };

  bool AddArrayElement(Piece name);
  bool AddOperator(int row, Piece name);
  bool AddBinaryOperator(int row, Piece name);
  bool AddCall(Piece name, int argumentCount);
  // Replaces the argumentCount top entries by one: open, the arguments from
  // the deepest to the top with separator between them, close.
  bool Combine(Piece open, int argumentCount, Piece separator, Piece close, int precedence,
               int row = NO_OPERATOR);
  int UserFunctionArgCount(const ProgramContext* owner, std::int32_t index) const;

  ProgramContext& context_;
  std::int64_t mark_;
  PieceText text_;
  std::vector<Entry> entries_;
  std::vector<Piece> output_;
  std::vector<Piece> scratch_;
  // Pieces that nearly every listing needs many times.
  Piece openParen_;
  Piece closeParen_;
  Piece comma_;
  Piece minus_;
  Piece minusParen_;
};

bool ProgramLister::AddElement(Handle element, std::int64_t position) {
  const ValueCell& cell = CellOf(element);
  // A listing is program text: its doubles must read back as doubles.
  std::optional<std::string> text = cell.type == TYPE_DOUBLE
                                        ? ListedDoubleText(cell.doubleValue)
                                        : FormatValue(element, nullptr, context_);
  if (!text) return false;
  Piece piece = text_.Leaf(*text);
  if (position == mark_) piece = text_.Join({piece, text_.Marker()});

  switch (cell.type) {
    case TYPE_LONG:
    case TYPE_DOUBLE:
    case TYPE_STRING:
    case TYPE_PROGRAM:
    case REF_VARIABLE:
    case REF_PARENT_VARIABLE:
    case TOKEN_VARIABLE:
    case TOKEN_PARENT_VARIABLE:
      entries_.push_back({ATOM_PRECEDENCE, piece, NO_OPERATOR});
      return true;
    case REF_ARRAY:
    case REF_PARENT_ARRAY:
    case TOKEN_ARRAY:
    case TOKEN_PARENT_ARRAY:
      return AddArrayElement(piece);
    case TOKEN_BUILTIN:
      if (cell.index < FIRST_NAMED_BUILTIN) return AddOperator(cell.index, piece);
      return AddCall(piece, Builtin(cell.index).argc);
    case TOKEN_FUNCTION:
    case REF_FUNCTION:
      return AddCall(piece, UserFunctionArgCount(&context_, cell.index));
    case TOKEN_PARENT_FUNCTION:
      return AddCall(piece, UserFunctionArgCount(context_.Parent(), cell.index));
    default:
      // File and NOT VALID values have no written form in a program.
      return true;
  }
}

bool ProgramLister::AddArrayElement(Piece name) {
  if (entries_.empty()) return false;
  const Piece index = entries_.back().text;
  entries_.pop_back();
  entries_.push_back(
      {ATOM_PRECEDENCE, text_.Join({name, text_.Leaf("["), index, text_.Leaf("]")}), NO_OPERATOR});
  return true;
}

bool ProgramLister::AddOperator(int row, Piece name) {
  const int precedence = OPERATORS[row].precedence;
  if (row == OP_NEGATE) {
    if (entries_.empty()) return false;
    const bool bare = entries_.back().precedence > precedence;
    return Combine(bare ? minus_ : minusParen_, 1, PieceText::NONE,
                   bare ? PieceText::NONE : closeParen_, precedence);
  }
  if (row == OP_SEQUENCE) {
    if (!Combine(PieceText::NONE, 1, PieceText::NONE, text_.Leaf(";"), precedence)) return false;
    output_.push_back(entries_.back().text);
    entries_.pop_back();
    return true;
  }
  return AddBinaryOperator(row, name);
}

bool ProgramLister::AddBinaryOperator(int row, Piece name) {
  const int precedence = OPERATORS[row].precedence;
  if (entries_.size() < 2) return false;
  const int left = entries_[entries_.size() - 2].precedence;
  const int right = entries_.back().precedence;
  const int rightRow = entries_.back().row;
  Piece open = PieceText::NONE;
  Piece separator = name;
  if (left < precedence) {
    open = openParen_;
    separator = text_.Join({closeParen_, name});
  }
  Piece close = PieceText::NONE;
  // A right operand of the same precedence keeps its parentheses unless the
  // listing reads back as the same program: a-(b-c), a/(b/c), x:=(y:=1),
  // a*(b/c), a||(b&&c) and every comparison keep them; a+(b-c), a*(b*c) not.
  if (right < precedence || (right == precedence && !RegroupsToTheLeft(row, rightRow))) {
    separator = text_.Join({separator, openParen_});
    close = closeParen_;
  }
  return Combine(open, 2, separator, close, precedence, row);
}

bool ProgramLister::AddCall(Piece name, int argumentCount) {
  return Combine(text_.Join({name, openParen_}), argumentCount, comma_, closeParen_,
                 ATOM_PRECEDENCE);
}

bool ProgramLister::Combine(Piece open, int argumentCount, Piece separator, Piece close,
                            int precedence, int row) {
  const std::size_t count = argumentCount > 0 ? static_cast<std::size_t>(argumentCount) : 0;
  if (entries_.size() < count) return false;
  const std::size_t deepest = entries_.size() - count;
  scratch_.clear();
  scratch_.push_back(open);
  for (std::size_t i = deepest; i < entries_.size(); ++i) {
    scratch_.push_back(entries_[i].text);
    if (i + 1 < entries_.size()) scratch_.push_back(separator);
  }
  scratch_.push_back(close);
  entries_.resize(deepest);
  entries_.push_back({precedence, text_.Join(scratch_), row});
  return true;
}

int ProgramLister::UserFunctionArgCount(const ProgramContext* owner, std::int32_t index) const {
  if (owner == nullptr || index < 0 || static_cast<std::size_t>(index) >= owner->functions.size()) {
    return 0;
  }
  return owner->functions[static_cast<std::size_t>(index)].argCount;
}

std::optional<MarkedListing> ProgramLister::Finish() {
  for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
    output_.push_back(entry->text);
  }
  output_.push_back(text_.Leaf("}"));
  const Piece whole = text_.Join(output_);
  if (text_.Length(whole) > Limits().maxTextLength) {
    context_.Document().state = STATE_NO_MEMORY;
    return std::nullopt;
  }
  return text_.Flatten(whole);
}

}  // namespace

std::optional<MarkedListing> ListProgramMarked(Handle program, int mark, ProgramContext& context) {
  // Blocks nest inside blocks; each level lists its inner blocks first.
  if (!StackHasRoom()) {
    context.Document().state = STATE_NO_MEMORY;
    return std::nullopt;
  }
  const ValueCell& cell = CellOf(program);
  if (cell.type != TYPE_PROGRAM) {
    context.Document().state = STATE_INVALID_TYPE;
    return std::nullopt;
  }
  try {
    ProgramLister lister(context, mark > 0 ? mark : -1);
    if (cell.list != nullptr) {
      std::int64_t position = 1;
      for (const Handle element : cell.Program()) {
        if (!lister.AddElement(element, position)) return std::nullopt;
        ++position;
      }
    }
    return lister.Finish();
  } catch (const std::bad_alloc&) {
    // A listing is only ever shown: without memory for it the program
    // stops like any other that runs out.
    context.Document().state = STATE_NO_MEMORY;
    return std::nullopt;
  }
}

std::optional<std::string> ListProgram(Handle program, int mark, ProgramContext& context) {
  std::optional<MarkedListing> listing = ListProgramMarked(program, mark, context);
  if (!listing) return std::nullopt;
  return std::move(listing->text);
}

}  // namespace varnel
