// Moving between pages. Every move ends in the combo's selection changing; the commit asks the
// host through the cancellable BeforeCalMove, then repaints and tells AfterCalMove, or puts the
// selection back.

#include "core/velkoro_private.h"

namespace velkoro {

void VelkoroPrivate::MoveNextCal() {
  pages_.MoveNext();
}

void VelkoroPrivate::MovePrevCal() {
  pages_.MovePrev();
}

void VelkoroPrivate::MoveFirstCal() {
  pages_.MoveFirst();
}

void VelkoroPrivate::MoveLastCal() {
  pages_.MoveLast();
}

void VelkoroPrivate::MoveDirectCal(int16_t year, int16_t month) {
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

void VelkoroPrivate::MoveDirectPage(int16_t page) {
  errors_.Guard([&] {
    if (!pages_.IsPage(page)) {
      Fail(ErrorCode::kNotInPages,
           describe::Method(ErrorCode::kNotInPages, {std::to_string(page)}));
    }
    pages_.Select(page - 1);
  });
}

void VelkoroPrivate::CommitPageChange() {
  const std::optional<int16_t> next = pages_.RequestedPage();
  if (!next) return;
  const PageMonth before = pages_.Committed();
  // A move starts with a clear error state, whatever asked for it (a method, a button, a pick in
  // the combo), and a selection that is no page fails as asking for that page does.
  errors_.Clear();
  RequireListedPage(*next);
  const PageMonth after = pages_.MonthOf(*next);
  const PageMove move{.before_page = before.page,
                      .before_year = before.year,
                      .before_month = before.month,
                      .after_page = after.page,
                      .after_year = after.year,
                      .after_month = after.month};
  // The handler answers on its own copy: only its Cancel comes back.
  PageMove asked = move;
  event_cancelled_ = false;
  host_.RaisePageMove(EventId::kBeforeCalMove, asked);
  event_cancelled_ = asked.cancel.ToBool();
  if (event_cancelled_) {
    pages_.CancelMove();
    return;
  }
  // A handler may have moved on its own: the selection is read again.
  pages_.CommitMove();
  ShowSelectedPage();
  PageMove done = move;
  host_.RaisePageMove(EventId::kAfterCalMove, done);
}

void VelkoroPrivate::EnableMoveButtons() {
  if (!user_mode_ || !settings_.On(PropertyId::UseMoveCmd)) return;
  ButtonModel* all[] = {&ui_.CmdFirst, &ui_.CmdBack, &ui_.CmdFore, &ui_.CmdLast};
  const int count = pages_.Count();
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

void VelkoroPrivate::ShowMoveButtons() {
  bool visible = settings_.On(PropertyId::UseMoveCmd);
  for (ButtonModel* b : {&ui_.CmdFirst, &ui_.CmdBack, &ui_.CmdFore, &ui_.CmdLast}) {
    b->SetVisible(visible);
  }
}

}  // namespace velkoro
