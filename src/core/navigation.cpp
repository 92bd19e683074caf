// Moving between pages. Every move ends in the combo's selection changing; the commit asks the
// host through the cancellable BeforeCalMove, then repaints and tells AfterCalMove, or puts the
// selection back.

#include "core/velkoro.h"

namespace velkoro {

void Velkoro::MoveNextCal() {
  int index = pages_.Selected();
  if (CalPageCount() != index + 1) pages_.Select(index + 1);
}

void Velkoro::MovePrevCal() {
  int index = pages_.Selected();
  if (index != 0) pages_.Select(index - 1);
}

void Velkoro::MoveFirstCal() {
  pages_.Select(0);
}

void Velkoro::MoveLastCal() {
  pages_.Select(CalPageCount() - 1);
}

void Velkoro::MoveDirectCal(int16_t year, int16_t month) {
  errors_.Guard([&] {
    std::optional<int> index =
        pages_.IndexOf(MonthFirstDayOrFail(year, month, ErrorCode::kNotInPages));
    if (!index) {
      Fail(ErrorCode::kNotInPages,
           describe::Method(ErrorCode::kNotInPages, {std::to_string(year), std::to_string(month)}));
    }
    pages_.Select(*index);
  });
}

void Velkoro::MoveDirectPage(int16_t page) {
  errors_.Guard([&] {
    if (page > CalPageCount() || page < 1) {
      Fail(ErrorCode::kNotInPages,
           describe::Method(ErrorCode::kNotInPages, {std::to_string(page)}));
    }
    pages_.Select(page - 1);
  });
}

void Velkoro::CommitPageChange() {
  int16_t next = static_cast<int16_t>(pages_.Selected() + 1);
  if (next == pages_.current()) return;
  if (pages_.current() == 0) pages_.set_current(next);
  const PageMonth before = CurrentPageMonth();
  std::shared_ptr<TypePage> after = PageInfo(next);
  const PageMove move{.before_page = before.page,
                      .before_year = before.year,
                      .before_month = before.month,
                      .after_page = after->Page(),
                      .after_year = after->Year(),
                      .after_month = after->Month()};
  // The handler answers on its own copy: only its Cancel comes back.
  PageMove asked = move;
  event_cancelled_ = false;
  host_.RaisePageMove(EventId::kBeforeCalMove, asked);
  event_cancelled_ = asked.cancel.ToBool();
  if (event_cancelled_) {
    pages_.Select(pages_.current() - 1);
    return;
  }
  // A handler may have moved on its own: the selection is read again.
  pages_.set_current(static_cast<int16_t>(pages_.Selected() + 1));
  ShowSelectedPage();
  PageMove done = move;
  host_.RaisePageMove(EventId::kAfterCalMove, done);
}

void Velkoro::EnableMoveButtons() {
  if (!user_mode_ || !settings_.On(PropertyId::UseMoveCmd)) return;
  ButtonModel* all[] = {&ui_.CmdFirst, &ui_.CmdBack, &ui_.CmdFore, &ui_.CmdLast};
  int count = CalPageCount();
  for (ButtonModel* b : all) b->SetEnabled(count >= 2);
  if (count < 2) return;
  int index = pages_.Selected();
  if (index + 1 == count) {
    ui_.CmdFore.SetEnabled(false);
    ui_.CmdLast.SetEnabled(false);
  } else if (index == 0) {
    ui_.CmdBack.SetEnabled(false);
    ui_.CmdFirst.SetEnabled(false);
  }
}

void Velkoro::ShowMoveButtons() {
  bool visible = settings_.On(PropertyId::UseMoveCmd);
  for (ButtonModel* b : {&ui_.CmdFirst, &ui_.CmdBack, &ui_.CmdFore, &ui_.CmdLast}) {
    b->SetVisible(visible);
  }
}

}  // namespace velkoro
