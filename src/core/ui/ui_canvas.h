// A screen's own drawing canvas and pointer receiver. A node with a UICanvas can be hidden and
// shown again without switching it off (it keeps updating), and may draw in an order of its
// own; a UIRaycaster decides whether it takes touches. The screen manager adds both to a
// screen that it caches, and the sorting raiser adds them to a widget it lifts.
#pragma once
#include "engine/scene/component.h"

namespace tessgrid {

class UICanvas final : public scene::ComponentOf<UICanvas> {
 public:
  bool OverrideSorting() const { return overrideSorting_; }
  int SortingOrder() const { return sortingOrder_; }
  void SetOverrideSorting(bool on);
  void SetSortingOrder(int order);

  void Configure(const scene::Markup& m) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Apply();
  bool overrideSorting_ = false;
  int sortingOrder_ = 0;
};

class UIRaycaster final : public scene::ComponentOf<UIRaycaster> {
 public:
  void OnEnabled() override { GetNode()->SetHittable(true); }
  void OnDisabled() override {
    if (GetNode()) GetNode()->SetHittable(false);
  }
};

}  // namespace tessgrid
