/*
 * Turns stage script text into one binary event image and reports where its labels and scripts
 * ended up. All sources are parsed first into shared lists of scripts and data blocks; Layout then
 * gives every table, record and block its offset, Emit writes the bytes there, and Measure reads
 * the finished records back. References stay names until Emit, so a label may be used before its
 * definition or from another source. The first error stops the remaining steps, and the result
 * then holds only the error text.
 */
#include "stage_script_compiler.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <set>
#include <variant>

#include "platform/text_encoding.h"
#include "stage/event/event_opcode_table.h"
#include "stage/event/event_table_walk.h"

namespace kwal::datagen {
namespace {

constexpr int kMinStageTableEntries = 92;  // up to the chapter scripts of stage 91
constexpr std::int32_t kHaltOpcode = 68;   // EVENT_WAIT

// One 32-bit word of a record. When reference is set, value is ignored and Emit writes the label's
// offset instead.
struct Operand {
  std::int32_t value = 0;
  std::string reference;  // non-empty: the offset of this label
};

// One event record as parsed. Its offset is 0 until Layout sets it, and Emit and Measure both rely
// on it.
struct Instruction {
  std::int32_t opcode = 0;
  std::vector<Operand> operands;
  bool list = false;  // a -1 is added after the operands
  int line = 0;
  std::uint32_t offset = 0;
  // Bytes of the opcode word, the operands and the list end: two operands make 12 bytes, or 16 in
  // a list record. Layout advances by this size, so it must match what Emit writes.
  std::uint32_t Size() const {
    return static_cast<std::uint32_t>(4 * (1 + operands.size() + (list ? 1 : 0)));
  }
};

struct Label {
  std::string name;
  int line = 0;
};

// A piece of a data block: raw bytes, a 32-bit reference, a label or an
// alignment.
struct DataPiece {
  // A piece uses just one of bytes, reference, label and align. Layout and Emit tell the kinds
  // apart by which one is set, and the byte branch is what remains.
  std::vector<std::uint8_t> bytes;
  std::string reference;
  std::string label;
  int align = 0;
  int line = 0;
};

// A stage number of -1 marks a routines section: code that the stage
// scripts call, in no stage's tables.
constexpr int kRoutinesStage = -1;

// Labels and instructions share one list in source order, which is how a label comes to mean the
// offset of the record after it. A routines section leaves scene and variant at 0.
struct Script {
  int stage = 0;
  int scene = 0;
  int variant = 0;
  int line = 0;
  std::vector<std::variant<Label, Instruction>> items;
  std::uint32_t offset = 0;
};

struct DataBlock {
  std::string name;
  int line = 0;
  std::vector<DataPiece> pieces;
};

// Good for a single Run: the lists, tables and labels are filled as it goes and are not cleared at
// the start.
class Compiler {
 public:
  CompiledStageScripts Run(const std::vector<StageScriptSource>& sources) {
    for (const StageScriptSource& source : sources) {
      if (!error_.empty()) break;
      name_ = source.name;
      // Each source has to open its own section; without this reset, its first lines could be
      // added to the last script or block of the source before it.
      in_script_ = false;
      data_open_ = false;
      Parse(source.text);
    }
    // The order is fixed: Emit needs the offsets from Layout, and Measure needs the bytes from
    // Emit.
    if (error_.empty()) Layout();
    if (error_.empty()) Emit();
    if (error_.empty()) Measure();
    CompiledStageScripts result;
    result.error = error_;
    if (error_.empty()) {
      result.image = std::move(image_);
      result.labels = labels_;
      for (const Script& script : scripts_) {
        // Routines sections are left out because they would all share the key (-1, 0, 0); their
        // code is reached through labels.
        if (script.stage != kRoutinesStage) result.scripts[{script.stage, script.scene, script.variant}] = script.offset;
      }
    }
    return result;
  }

 private:
  // Keeps the first message only, so a follow-on error cannot hide the cause. It does not stop the
  // caller, which has to return by itself.
  void Fail(int line, const std::string& what) {
    if (error_.empty()) error_ = std::string(name_) + ":" + std::to_string(line) + ": " + what;
  }

  // ---- Parsing ----

  static std::vector<std::string> Tokens(std::string_view line, bool* bad_quote) {
    // Splits a line at blanks and drops what follows a '#'. A '#' also ends a word it touches, so
    // "30#x" gives "30", but inside quotes it is plain text.
    std::vector<std::string> tokens;
    std::size_t i = 0;
    *bad_quote = false;
    while (i < line.size()) {
      const char c = line[i];
      if (c == '#') break;
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
        continue;
      }
      if (c == '"') {
        const std::size_t end = line.find('"', i + 1);
        if (end == std::string_view::npos) {
          *bad_quote = true;
          return tokens;
        }
        // The quotes stay on the token so that ParseDataLine can tell a text from a word. There
        // are no escapes: the next quote ends the text.
        tokens.emplace_back(line.substr(i, end - i + 1));
        i = end + 1;
        continue;
      }
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' &&
             line[end] != '#') {
        ++end;
      }
      tokens.emplace_back(line.substr(i, end - i));
      i = end;
    }
    return tokens;
  }

  static std::optional<std::int64_t> Integer(const std::string& token) {
    std::string_view text = token;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
      negative = text[0] == '-';
      text.remove_prefix(1);
    }
    int base = 10;
    // "0x10" is read as 10 in base 16, giving 16. A bare "0x" is too short for this branch, stays
    // decimal and is refused below because the x is left over.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
      base = 16;
      text.remove_prefix(2);
    }
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole token must be used up, so "12a" is refused, as is a number too large for 64 bits.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
  }

  // Needs no '.' in the token, so an f32 data line may hold a plain 0. As in Integer, leftover
  // characters make it fail.
  static std::optional<float> Float(const std::string& token) {
    char* end = nullptr;
    const float value = std::strtof(token.c_str(), &end);
    if (token.empty() || end != token.c_str() + token.size()) return std::nullopt;
    return value;
  }

  // Copies the bit pattern instead of converting the number: 1.0 becomes 0x3F800000, not 1.
  static std::int32_t FloatBits(float value) {
    std::int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  }

  // The '@' test comes before the '.' test, so a label name with a dot in it is still a reference.
  // A lone "@" is no reference and fails as a number. On failure the error is already recorded
  // when nullopt is returned.
  std::optional<Operand> ParseOperand(const std::string& token, int line) {
    Operand operand;
    if (token.size() > 1 && token[0] == '@') {
      operand.reference = token.substr(1);
      return operand;
    }
    if (token.find('.') != std::string::npos) {
      const std::optional<float> value = Float(token);
      if (!value) {
        Fail(line, "\"" + token + "\" is not a number");
        return std::nullopt;
      }
      operand.value = FloatBits(*value);
      return operand;
    }
    const std::optional<std::int64_t> value = Integer(token);
    // Accepts the signed and the unsigned 32-bit range together, so -1 and 0xFFFFFFFF are both
    // valid and give the same word.
    if (!value || *value < INT32_MIN || *value > static_cast<std::int64_t>(UINT32_MAX)) {
      Fail(line, "\"" + token + "\" is not a 32-bit number");
      return std::nullopt;
    }
    operand.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
    return operand;
  }

  // A quoted text ending in a colon does not match, since its last character is the quote. A lone
  // ":" has no name and does not match either.
  bool IsLabelLine(const std::vector<std::string>& tokens) const {
    return tokens.size() == 1 && tokens[0].size() > 1 && tokens[0].back() == ':';
  }

  // Script labels and data block names share this one set across all sources, because labels_ has
  // room for one offset per name.
  void AddLabelName(const std::string& name, int line) {
    if (!label_names_.insert(name).second) Fail(line, "label \"" + name + "\" defined twice");
  }

  void ParseScriptHeader(const std::vector<std::string>& tokens, int line) {
    if (tokens.size() != 4) {
      Fail(line, "\"script\" takes a stage number, an event scene and a variant");
      return;
    }
    Script script;
    script.line = line;
    int* fields[3] = {&script.stage, &script.scene, &script.variant};
    for (int i = 0; i < 3; ++i) {
      const std::optional<std::int64_t> value = Integer(tokens[1 + i]);
      if (!value || *value < 0 || *value > 255) {
        Fail(line, "\"" + tokens[1 + i] + "\" is not a number from 0 to 255");
        return;
      }
      *fields[i] = static_cast<int>(*value);
    }
    // Looks through the scripts of all sources so far, since a variant table has one entry per
    // position and FindScript would return only the first match. Routines cannot match: their
    // stage is -1 and a parsed stage is at least 0.
    for (const Script& other : scripts_) {
      if (other.stage == script.stage && other.scene == script.scene && other.variant == script.variant) {
        Fail(line, "script " + tokens[1] + " " + tokens[2] + " " + tokens[3] + " written twice");
        return;
      }
    }
    scripts_.push_back(std::move(script));
    in_script_ = true;
    data_open_ = false;
  }

  // Adds a record to the script opened last, so it may run only while in_script_ is set. The
  // number of operands is not checked here; Measure does that once the record has its bytes.
  void ParseInstruction(const std::vector<std::string>& tokens, int line) {
    Instruction instruction;
    instruction.line = line;
    instruction.opcode = FindEventOpcode(tokens[0].c_str());
    if (instruction.opcode < 0) {
      Fail(line, "\"" + tokens[0] + "\" is not an event opcode");
      return;
    }
    const EventRecordShape shape = GetEventOpcodeInfo(instruction.opcode)->shape;
    // These two shapes end in a -1 that the source does not write; the flag makes Size count it
    // and Emit write it.
    instruction.list = shape == EventRecordShape::kList || shape == EventRecordShape::kEntryWait;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      std::optional<Operand> operand = ParseOperand(tokens[i], line);
      if (!operand) return;
      instruction.operands.push_back(std::move(*operand));
    }
    scripts_.back().items.emplace_back(std::move(instruction));
  }

  // Writes the low `width` bytes, lowest first. A negative value arrives sign-extended, so -2 at
  // width 2 gives FE FF.
  static void AppendValue(std::vector<std::uint8_t>& bytes, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }

  // Adds one line's contents to the data block opened last, so it may run only while data_open_ is
  // set. Most lines become one piece, but each reference gets a piece of its own.
  void ParseDataLine(const std::vector<std::string>& tokens, int line) {
    DataBlock& block = data_.back();
    const std::string& type = tokens[0];
    DataPiece piece;
    piece.line = line;
    if (type == "align") {
      const std::optional<std::int64_t> value = tokens.size() == 2 ? Integer(tokens[1]) : std::nullopt;
      if (!value || (*value != 1 && *value != 2 && *value != 4 && *value != 8 && *value != 16)) {
        Fail(line, "\"align\" takes 1, 2, 4, 8 or 16");
        return;
      }
      // The alignment counts from the start of the image, not of the block, and the padding is
      // worked out in Layout.
      piece.align = static_cast<int>(*value);
      block.pieces.push_back(std::move(piece));
      return;
    }
    if (type == "str") {
      // Checking the first quote is enough, because Tokens yields a token that starts with a quote
      // only when it also found the closing one.
      if (tokens.size() != 2 || tokens[1].size() < 2 || tokens[1].front() != '"') {
        Fail(line, "\"str\" takes one quoted text");
        return;
      }
      const std::string text =
          platform::Utf8ToCp932(std::string_view(tokens[1]).substr(1, tokens[1].size() - 2));
      piece.bytes.assign(text.begin(), text.end());
      // The NUL is added here, so an empty text still takes one byte.
      piece.bytes.push_back(0);
      block.pieces.push_back(std::move(piece));
      return;
    }
    struct Type {
      const char* name;
      int bytes;
      std::int64_t low;
      std::int64_t high;
      bool is_float;
    };
    // The limits of f32 are not used; its values go through Float, which has no range check here.
    static constexpr Type kTypes[] = {
        {"u8", 1, 0, 255, false},
        {"i8", 1, -128, 127, false},
        {"u16", 2, 0, 65535, false},
        {"i16", 2, -32768, 32767, false},
        {"u32", 4, 0, 4294967295LL, false},
        {"i32", 4, INT32_MIN, INT32_MAX, false},
        {"f32", 4, 0, 0, true},
    };
    const Type* found = nullptr;
    for (const Type& t : kTypes) {
      if (type == t.name) found = &t;
    }
    if (found == nullptr) {
      Fail(line, "\"" + type + "\" is not a data type (u8 i8 u16 i16 u32 i32 f32 str align)");
      return;
    }
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      const std::string& token = tokens[i];
      // An offset fills 32 bits, so only u32 and i32 take a reference. With another type the
      // "@name" is read as a number and refused.
      if (token.size() > 1 && token[0] == '@' && found->bytes == 4 && !found->is_float) {
        // The values read so far must become a piece before the reference to keep their order:
        // "i32 1 @a 2" gives the bytes of 1, the reference, then the bytes of 2.
        if (!piece.bytes.empty()) {
          block.pieces.push_back(std::move(piece));
          piece = DataPiece{};
          piece.line = line;
        }
        DataPiece reference;
        reference.reference = token.substr(1);
        reference.line = line;
        block.pieces.push_back(std::move(reference));
        continue;
      }
      if (found->is_float) {
        const std::optional<float> value = Float(token);
        if (!value) {
          Fail(line, "\"" + token + "\" is not a number");
          return;
        }
        AppendValue(piece.bytes, static_cast<std::uint32_t>(FloatBits(*value)), 4);
        continue;
      }
      const std::optional<std::int64_t> value = Integer(token);
      if (!value || *value < found->low || *value > found->high) {
        Fail(line, "\"" + token + "\" does not fit " + type);
        return;
      }
      AppendValue(piece.bytes, static_cast<std::uint64_t>(*value), found->bytes);
    }
    // Nothing is left to add when the line ended with a reference.
    if (!piece.bytes.empty()) block.pieces.push_back(std::move(piece));
  }

  void Parse(std::string_view source) {
    int line_number = 0;
    while (!source.empty() && error_.empty()) {
      const std::size_t end = source.find('\n');
      // Without a newline, end is npos and substr takes all that remains, so a last line needs no
      // line break.
      const std::string_view line = source.substr(0, end);
      source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
      ++line_number;
      bool bad_quote = false;
      const std::vector<std::string> tokens = Tokens(line, &bad_quote);
      if (bad_quote) {
        Fail(line_number, "a quote is not closed");
        return;
      }
      if (tokens.empty()) continue;
      // The section words are tested before anything else, so they start a new section even inside
      // an open script or block and cannot serve as opcode or type names.
      if (tokens[0] == "script") {
        ParseScriptHeader(tokens, line_number);
      } else if (tokens[0] == "routines") {
        if (tokens.size() != 1) {
          Fail(line_number, "\"routines\" takes nothing");
          return;
        }
        Script routines;
        routines.stage = kRoutinesStage;
        routines.line = line_number;
        // Unlike scripts, routines sections are not checked for repeats, so each source may have
        // its own.
        scripts_.push_back(std::move(routines));
        in_script_ = true;
        data_open_ = false;
      } else if (tokens[0] == "data") {
        if (tokens.size() != 2) {
          Fail(line_number, "\"data\" takes a name");
          return;
        }
        // The block's name is a label too, which is why "@enemy" finds "data enemy".
        AddLabelName(tokens[1], line_number);
        data_.push_back(DataBlock{tokens[1], line_number, {}});
        in_script_ = false;
        data_open_ = true;
      } else if (IsLabelLine(tokens)) {
        const std::string name = tokens[0].substr(0, tokens[0].size() - 1);
        AddLabelName(name, line_number);
        if (in_script_) {
          scripts_.back().items.emplace_back(Label{name, line_number});
        } else if (data_open_) {
          DataPiece piece;
          piece.label = name;
          piece.line = line_number;
          data_.back().pieces.push_back(std::move(piece));
        } else {
          Fail(line_number, "a label outside a script or data block");
        }
      } else if (in_script_) {
        ParseInstruction(tokens, line_number);
      } else if (data_open_) {
        ParseDataLine(tokens, line_number);
      } else {
        Fail(line_number, "\"" + tokens[0] + "\" outside a script or data block");
      }
    }
  }

  // ---- Layout ----

  static std::uint32_t AlignUp(std::uint32_t value, std::uint32_t align) {
    // Rounds up to a multiple of align, which must not be 0: 370 with 4 gives 373 / 4 * 4 = 372.
    return (value + align - 1) / align * align;
  }

  // Gives out all offsets in one pass over the image, with `at` as the next free byte: stage
  // table, scene tables, variant tables, the shared waiting record if needed, scripts, data.
  // Nothing is written yet; the image size is known only at the end.
  void Layout() {
    // Scripts follow stage, scene and variant in the image. Routines have stage -1, so they sort
    // before the scripts of every stage.
    std::sort(scripts_.begin(), scripts_.end(), [](const Script& a, const Script& b) {
      return std::tie(a.stage, a.scene, a.variant) < std::tie(b.stage, b.scene, b.variant);
    });
    int max_stage = -1;
    for (const Script& script : scripts_) max_stage = std::max(max_stage, script.stage);
    stage_entries_ = std::max(kMinStageTableEntries, max_stage + 1);
    // The stage table comes first with 4 bytes per entry, so with 92 entries the first scene table
    // starts at 368.
    std::uint32_t at = static_cast<std::uint32_t>(4 * stage_entries_);
    // Event-scene tables, then variant tables.
    for (const Script& script : scripts_) {
      if (script.stage == kRoutinesStage) continue;
      if (scene_tables_.count(script.stage) == 0) {
        int max_scene = 0;
        for (const Script& other : scripts_) {
          if (other.stage == script.stage) max_scene = std::max(max_scene, other.scene);
        }
        // Every event scene, the -1 that ends the stage, then the table's
        // -2 end (which the stage select counts up to).
        scene_tables_[script.stage] = {at, max_scene + 3};
        // With 2 as the highest scene the table has 5 entries, 20 bytes: scenes 0 to 2, the -1 and
        // the end mark.
        at += static_cast<std::uint32_t>(4 * (max_scene + 3));
      }
    }
    for (const Script& script : scripts_) {
      if (script.stage == kRoutinesStage) continue;
      const auto key = std::make_pair(script.stage, script.scene);
      if (variant_tables_.count(key) != 0) continue;
      int max_variant = 0;
      for (const Script& other : scripts_) {
        if (other.stage == script.stage && other.scene == script.scene)
          max_variant = std::max(max_variant, other.variant);
      }
      // One entry for each variant up to the highest, and the closing -1. Variants 0 and 2 alone
      // make 4 entries, and the loop below finds the gap at 1.
      variant_tables_[key] = {at, max_variant + 2};
      at += static_cast<std::uint32_t>(4 * (max_variant + 2));
      for (int variant = 0; variant <= max_variant; ++variant) {
        if (FindScript(script.stage, script.scene, variant) == nullptr) needs_halt_ = true;
      }
    }
    // All gaps in all variant tables share this single record, one opcode word without operands.
    if (needs_halt_) {
      halt_offset_ = at;
      at += 4;
    }
    for (Script& script : scripts_) {
      script.offset = at;
      for (auto& item : script.items) {
        if (Label* label = std::get_if<Label>(&item)) {
          // A label takes no space, so several in a row get the same offset, and one at the end of
          // a script gets the offset of whatever follows that script.
          labels_[label->name] = at;
        } else {
          Instruction& instruction = std::get<Instruction>(item);
          instruction.offset = at;
          at += instruction.Size();
        }
      }
    }
    for (DataBlock& block : data_) {
      // A text may leave the block before at an odd offset, so each block is aligned again before
      // its name gets an offset.
      at = AlignUp(at, 4);
      labels_[block.name] = at;
      for (DataPiece& piece : block.pieces) {
        if (piece.align != 0) {
          at = AlignUp(at, static_cast<std::uint32_t>(piece.align));
        } else if (!piece.label.empty()) {
          labels_[piece.label] = at;
        } else if (!piece.reference.empty()) {
          at += 4;
        } else {
          at += static_cast<std::uint32_t>(piece.bytes.size());
        }
      }
    }
    image_size_ = AlignUp(at, 4);
  }

  // Returns null for a variant nobody wrote, which Layout and Emit both take as a gap to fill with
  // the waiting record.
  const Script* FindScript(int stage, int scene, int variant) const {
    for (const Script& script : scripts_) {
      if (script.stage == stage && script.scene == scene && script.variant == variant) return &script;
    }
    return nullptr;
  }

  // ---- Emitting ----

  void Put(std::uint32_t at, std::int32_t value) {
    // Stores the low byte first whatever the host's byte order. There is no bounds check: the four
    // bytes must lie within the size Layout worked out.
    for (int i = 0; i < 4; ++i)
      image_[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
  }

  // Finds labels only after Layout has filled labels_; that is why the parser keeps names and a
  // missing label is reported this late.
  std::optional<std::int32_t> Resolve(const std::string& name, int line) {
    const auto found = labels_.find(name);
    if (found == labels_.end()) {
      Fail(line, "no label \"" + name + "\"");
      return std::nullopt;
    }
    return static_cast<std::int32_t>(found->second);
  }

  void Emit() {
    // The zero fill is also what alignment gaps and the padding at the end of the image contain.
    image_.assign(image_size_, 0);
    for (int stage = 0; stage < stage_entries_; ++stage) {
      const auto table = scene_tables_.find(stage);
      Put(static_cast<std::uint32_t>(4 * stage),
          table == scene_tables_.end() ? -1 : static_cast<std::int32_t>(table->second.first));
    }
    for (const auto& [stage, table] : scene_tables_) {
      // Stops before the last entry. In a table of 5 entries it covers 0 to 3; no script has scene
      // 3, so the lookup fails and writes the -1 that ends the stage.
      for (int scene = 0; scene + 1 < table.second; ++scene) {
        const auto variants = variant_tables_.find({stage, scene});
        Put(table.first + 4 * scene,
            variants == variant_tables_.end() ? -1 : static_cast<std::int32_t>(variants->second.first));
      }
      Put(table.first + 4 * (table.second - 1), kEventSceneTableEnd);
    }
    for (const auto& [key, table] : variant_tables_) {
      for (int variant = 0; variant < table.second; ++variant) {
        std::int32_t entry = -1;
        // The last entry keeps the -1; the ones before it point to their script or, in a gap, to
        // the waiting record.
        if (variant + 1 < table.second) {
          const Script* script = FindScript(key.first, key.second, variant);
          entry = static_cast<std::int32_t>(script != nullptr ? script->offset : halt_offset_);
        }
        Put(table.first + 4 * variant, entry);
      }
    }
    if (needs_halt_) Put(halt_offset_, kHaltOpcode);
    for (const Script& script : scripts_) {
      for (const auto& item : script.items) {
        const Instruction* instruction = std::get_if<Instruction>(&item);
        if (instruction == nullptr) continue;
        std::uint32_t at = instruction->offset;
        Put(at, instruction->opcode);
        for (const Operand& operand : instruction->operands) {
          // Steps before writing, so after the loop `at` is the last word written, be it an
          // operand or the opcode, and the list end belongs at at + 4.
          at += 4;
          std::int32_t value = operand.value;
          if (!operand.reference.empty()) {
            const std::optional<std::int32_t> resolved = Resolve(operand.reference, instruction->line);
            if (!resolved) return;
            value = *resolved;
          }
          Put(at, value);
        }
        if (instruction->list) Put(at + 4, -1);
      }
    }
    for (const DataBlock& block : data_) {
      // Walks the pieces with the same steps as Layout. The two must change together, or labels
      // would point away from their data.
      std::uint32_t at = labels_[block.name];
      for (const DataPiece& piece : block.pieces) {
        if (piece.align != 0) {
          at = AlignUp(at, static_cast<std::uint32_t>(piece.align));
        } else if (!piece.reference.empty()) {
          const std::optional<std::int32_t> resolved = Resolve(piece.reference, piece.line);
          if (!resolved) return;
          Put(at, *resolved);
          at += 4;
        } else {
          // Label pieces also land here; they have no bytes, so they copy nothing and leave the
          // offset as it is.
          std::copy(piece.bytes.begin(), piece.bytes.end(), image_.begin() + at);
          at += static_cast<std::uint32_t>(piece.bytes.size());
        }
      }
    }
  }

  // Every record is measured as the game measures it.
  void Measure() {
    // Catches a wrong number of operands, which the parser lets through. The waiting record that
    // fills gaps is no script item and is not measured.
    for (const Script& script : scripts_) {
      for (const auto& item : script.items) {
        const Instruction* instruction = std::get_if<Instruction>(&item);
        if (instruction == nullptr) continue;
        const EventRecordLength length = MeasureEventRecord(image_, instruction->offset);
        const char* name = GetEventOpcodeInfo(instruction->opcode)->name;
        if (length.status != EventRecordLength::Status::kOk) {
          Fail(instruction->line, std::string(name) + ": the record " + DescribeRecordStatus(length.status));
          return;
        }
        // If the game's rule gives 16 bytes and the source has two plain operands, Size() is 12
        // and the line is refused; the game would otherwise look for the next record in the wrong
        // place.
        if (length.bytes != instruction->Size()) {
          Fail(instruction->line, std::string(name) + " takes a record of " + std::to_string(length.bytes) +
                                      " bytes here; " + std::to_string(instruction->Size()) +
                                      " were written");
          return;
        }
      }
    }
  }

  std::string name_;
  std::string error_;
  // In source order while parsing, when the last one is the open script, and sorted from Layout
  // on.
  std::vector<Script> scripts_;
  std::vector<DataBlock> data_;
  // Kept apart from labels_ because names must be checked while parsing, before any offset exists.
  std::set<std::string> label_names_;
  // Selects where a label or a plain line goes. Opening a section sets one of the two flags and
  // clears the other; with neither set, such a line is an error.
  bool in_script_ = false;
  bool data_open_ = false;
  int stage_entries_ = 0;
  std::map<int, std::pair<std::uint32_t, int>> scene_tables_;  // stage -> offset, entries
  std::map<std::pair<int, int>, std::pair<std::uint32_t, int>>
      variant_tables_;  // (stage, scene) -> offset, entries
  bool needs_halt_ = false;
  // Means something only when needs_halt_ is set.
  std::uint32_t halt_offset_ = 0;
  std::uint32_t image_size_ = 0;
  std::map<std::string, std::uint32_t> labels_;
  std::vector<std::uint8_t> image_;
};

}  // namespace

// Every call uses a new Compiler, so no labels or scripts carry over from an earlier compile.
CompiledStageScripts CompileStageScripts(const std::vector<StageScriptSource>& sources) {
  return Compiler().Run(sources);
}

// Compiles a single text as a list of one source, copying both views into strings.
CompiledStageScripts CompileStageScripts(std::string_view source, std::string_view source_name) {
  return CompileStageScripts({StageScriptSource{std::string(source_name), std::string(source)}});
}

}  // namespace kwal::datagen
