/*
 * Shows the notice that belongs to the current page and hides the previous page's one when the
 * page changes.
 */
#include "sudoku/tutorial.h"

#include "engine/node.h"
#include "shell/pagination.h"

namespace Sudoku {

// With 3 notices, page 2 gives 0 and page 4 gives 2, while pages 1 and 5 give -1.
int NoticeOfPage(int page, int noticeCount) {
  int notice = page - 2;
  return notice >= 0 && notice < noticeCount ? notice : -1;
}

void Tutorial::Start() {
  for (engine::Node* notice : noticeBoxes)
    if (notice) notice->SetActive(false);
}

void Tutorial::ShowNotice(int page, bool shown) {
  int notice = NoticeOfPage(page, static_cast<int>(noticeBoxes.size()));
  if (notice >= 0 && noticeBoxes[notice]) noticeBoxes[notice]->SetActive(shown);
}

void Tutorial::TutorialPageChanged(const Corvane::iPagination& pagination) {
  int page = pagination.CurrentPage();
  if (page == _currentPage) return;
  ShowNotice(_currentPage, false);
  _currentPage = page;
  ShowNotice(_currentPage, true);
}

}  // namespace Sudoku
