#include "board/screens/holder_ui.h"

#include "board/rules/block_slot_data_manager.h"
#include "engine/scene/node.h"

namespace tessgrid {

void HolderUI::OnCreated() {
  scene::Node* node = GetNode();
  _rect = scene::Ref<scene::Node>(node->Find("Rect"));
  _title = scene::Ref<scene::Node>(node->Find("Title"));
  _highlight = scene::Ref<scene::Node>(node->Find("Highlight"));
  ShowCanPutHolder(false);
}

scene::Node* HolderUI::HolderRect() const {
  return _rect ? _rect.Get() : GetNode();
}

void HolderUI::Apply() {
  GetNode()->SetActive(true);
  ProcessHolderState();
}

void HolderUI::DisApply() {
  ShowCanPutHolder(false);
}

void HolderUI::ProcessHolderState() {
  RefreshTitle();
}

void HolderUI::RefreshTitle() {
  if (_title) _title->SetActive(BlockSlotDataManager::Instance().IsHolderEmpty());
}

void HolderUI::ShowCanPutHolder(bool on) {
  if (_highlight) _highlight->SetActive(on);
}

void HolderUI::SetHintActive(bool on) {
  ShowCanPutHolder(on);
}

}  // namespace tessgrid
