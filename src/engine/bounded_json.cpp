/*
 * Parses JSON under limits on bytes, nesting and members, and builds only its upper levels. The
 * parser drives BoundedBuilder through events: opening a container pushes a frame, keys and values
 * go to the top frame, and closing pops it and hands the finished container to its parent. An
 * event that returns false ends the parse, and the caller gets a discarded value together with the
 * reason.
 */
#include "engine/bounded_json.h"

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Builds the value through the parser's SAX events. The library's own callback parser
// is not used: after every object it scans the whole enclosing list for a dropped
// value, which makes a long list of objects quadratic (0.7 s for 1 MiB). Here every
// step is constant time, members are appended without the ordered object's look-up
// (the duplicate check has made sure the name is new), and values deeper than
// keepDepth are never built.
class BoundedBuilder {
 public:
  BoundedBuilder(int keepDepth, const JsonLimits& limits) : keepDepth_(keepDepth), limits_(limits) {}

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool value) { return Put(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return Put(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(Json(value)); }
  bool number_float(Json::number_float_t value, const std::string&) { return Put(Json(value)); }
  bool string(std::string& value) { return Put(Json(std::move(value))); }
  bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }

  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  // Runs for objects dropped for depth too, so a repeated name or too many members at any level
  // refuses the whole text.
  bool key(std::string& name) {
    Frame& frame = frames_.back();
    // insert copies the name, which is still needed for the message and for the move into
    // pendingKey.
    if (!frame.keys.insert(name).second) return Refuse("member \"" + name + "\" is given twice");
    if (frame.keys.size() > limits_.maxMembers)
      return Refuse("an object has more than " + std::to_string(limits_.maxMembers) + " members");
    frame.pendingKey = std::move(name);
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    return Refuse(std::string("not JSON: ") + error.what());
  }

  // Moves the root out, so it is good for one call, after a successful parse.
  Json TakeResult() { return std::move(root_); }
  const std::string& Why() const { return why_; }

 private:
  struct Frame {
    Json value;        // discarded when dropped for depth
    bool kept = true;
    std::unordered_set<std::string> keys;
    // Waits here for its value. A nested container has its own frame, so the name survives until
    // that container closes.
    std::string pendingKey;
  };

  int Depth() const { return static_cast<int>(frames_.size()); }

  bool Refuse(std::string why) {
    why_ = std::move(why);
    return false;
  }

  bool TooDeep() {
    // Refuse returns false, so its negation makes this true while recording the reason in the same
    // expression.
    return Depth() > limits_.maxDepth && !Refuse("the text is nested deeper than " + std::to_string(limits_.maxDepth));
  }

  bool Put(Json value) {
    if (TooDeep()) return false;
    if (frames_.empty()) {
      root_ = std::move(value);
      return true;
    }
    Frame& parent = frames_.back();
    // A dropped value still reports success, so the parse goes on and the rest of the text is
    // checked.
    if (!parent.kept || Depth() > keepDepth_) return true;
    if (parent.value.is_array()) {
      parent.value.get_ref<Json::array_t&>().push_back(std::move(value));
    } else {
      auto& members = static_cast<Json::object_t::Container&>(parent.value.get_ref<Json::object_t&>());
      members.emplace_back(std::move(parent.pendingKey), std::move(value));
    }
    return true;
  }

  bool Open(Json empty) {
    if (TooDeep()) return false;
    // With keepDepth 1, {"a":{"b":1}} becomes {"a":{}}: the inner object opens at depth 1 and is
    // kept, but its member arrives at depth 2 and is dropped.
    const bool kept = frames_.empty() || (frames_.back().kept && Depth() <= keepDepth_);
    frames_.push_back(Frame{kept ? std::move(empty) : Json(), kept, {}, {}});
    return true;
  }

  bool Close() {
    // The frame is taken off before Put runs, because Put must see the parent on top and count the
    // parent's depth.
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    // Nothing goes to the parent; its pending name is overwritten by the next key.
    if (!frame.kept) return true;
    if (frames_.empty()) {
      root_ = std::move(frame.value);
      return true;
    }
    return Put(std::move(frame.value));
  }

  const int keepDepth_;
  // Held by reference, so the limits must outlive the builder.
  const JsonLimits& limits_;
  std::vector<Frame> frames_;
  Json root_ = Json(Json::value_t::discarded);
  std::string why_;
};

Json Refused(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  // A discarded value differs from a JSON null, so a caller can tell a refusal from a text that
  // holds just null.
  return Json(Json::value_t::discarded);
}

}  // namespace

Json ParseShallow(const std::string& text, int keepDepth, std::string* why) {
  return ParseBoundedJson(text, keepDepth, why);
}

Json ParseBoundedJson(const std::string& text, int keepDepth, std::string* why, const JsonLimits& limits) {
  // The size is checked first, so an oversized text costs no scan and no parsing.
  if (text.size() > limits.maxBytes)
    return Refused(why, "the text has " + std::to_string(text.size()) + " bytes, more than " +
                            std::to_string(limits.maxBytes));
  if (text.find('\0') != std::string::npos) return Refused(why, "the text holds a NUL byte");
  BoundedBuilder builder(keepDepth, limits);
  // Both a syntax error and a broken limit go through Refuse, so Why holds the reason in either
  // case.
  if (!Json::sax_parse(text, &builder)) return Refused(why, builder.Why());
  return builder.TakeResult();
}

}  // namespace engine
