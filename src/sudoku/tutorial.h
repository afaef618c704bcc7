// The tutorial's notices beside its paged view: the first two pages explain on their
// own, each later page p shows notice p - 2 when there is one.
#pragma once

#include <vector>

#include "engine/behaviour.h"

namespace engine {
class Node;
}
namespace Corvane {
class iPagination;
}

namespace Sudoku {

// The notice of page p: p - 2 when p >= 2 and that notice exists, else -1.
int NoticeOfPage(int page, int noticeCount);

class Tutorial : public engine::Behaviour {
 public:
  std::vector<engine::Node*> noticeBoxes;
  int CurrentPage() const { return _currentPage; }

  // Every notice starts hidden.
  void Start() override;
  // Bound to the paged view's page-changed listeners.
  void TutorialPageChanged(const Corvane::iPagination& pagination);

 private:
  void ShowNotice(int page, bool shown);
  int _currentPage = 0;
};

}  // namespace Sudoku
