// The holder: the fourth slot, where one piece can be parked and taken back later. It shows a
// title while empty and lights up while a carried piece is over it and could be parked.
#pragma once
#include "engine/scene/component.h"

namespace tessgrid {

class HolderUI final : public scene::ComponentOf<HolderUI> {
 public:
  void Apply();
  void DisApply();
  void ProcessHolderState();
  void RefreshTitle();
  void ShowCanPutHolder(bool on);
  void SetHintActive(bool on);
  // The rect the holder's piece rests in.
  scene::Node* HolderRect() const;
  scene::Node* HolderRoot() const { return GetNode(); }

  void OnCreated() override;

 private:
  scene::Ref<scene::Node> _rect, _title, _highlight;
};

}  // namespace tessgrid
