// The control's typed events as the positional argument lists automation clients bind: the
// event's fields in the order of its parameters, then its by-reference answers, which are read
// back into the event once the handler has returned.

#include <stdexcept>
#include <string_view>

#include "automation/registry.h"
#include "platform/text.h"

namespace velkoro::automation {
namespace {

Variant* AnswerNamed(DateEvent& event, std::string_view name) {
  if (EqualsIgnoreCase(name, "Cancel")) return &event.cancel;
  if (EqualsIgnoreCase(name, "DBColor")) return &event.back_color;
  return nullptr;
}

Variant* AnswerNamed(PageMove& move, std::string_view name) {
  return EqualsIgnoreCase(name, "Cancel") ? &move.cancel : nullptr;
}

std::vector<Variant> FieldsOf(const DateEvent& event) {
  return {Variant::Date(event.date),    event.tag,
          Variant(event.is_user_date),  Variant(event.user_date_name),
          Variant(event.is_holiday),    Variant(event.holiday_name),
          Variant(event.is_substitute), Variant(event.rokuyou),
          Variant(event.rokuyou_name)};
}

std::vector<Variant> FieldsOf(const PageMove& move) {
  return {move.before_page, move.before_year, move.before_month,
          move.after_page,  move.after_year,  move.after_month};
}

// The parameters after the fields are the answers, in the event's own order.
template <typename Typed>
void Raise(EventId id, Typed& typed, const ArgumentSink& sink) {
  const Event* event = FindEvent(id);
  if (!event) throw std::logic_error("an event without a row in the registry");
  std::vector<Variant> args = FieldsOf(typed);
  const size_t fields = args.size();
  for (size_t i = fields; i < event->params.size(); ++i) {
    Variant* answer = AnswerNamed(typed, event->params[i].name);
    if (!answer) throw std::logic_error("an event parameter the typed event does not hold");
    args.push_back(*answer);
  }
  sink(id, args);
  for (size_t i = fields; i < event->params.size() && i < args.size(); ++i) {
    *AnswerNamed(typed, event->params[i].name) = args[i];
  }
}

}  // namespace

void RaiseAsArguments(EventId id, DateEvent& event, const ArgumentSink& sink) {
  Raise(id, event, sink);
}

void RaiseAsArguments(EventId id, PageMove& move, const ArgumentSink& sink) {
  Raise(id, move, sink);
}

}  // namespace velkoro::automation
