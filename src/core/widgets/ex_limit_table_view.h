// A long list in a scrolling grid that keeps item views only for the cells in view: views
// that scroll out are parked and reused for the records that scroll in, so the number of live
// views stays near what fits in the viewport, however long the list.
//
//   _pages = std::make_unique<ExLimitTableView<LevelGroup, LevelPageItem>>(content, pageTemplate);
//   _pages->SetDatas(&_groups);
//   _pages->InitCenterOnChild(scrollNode, 1, onStart, onEnd);
//
// The content node carries a grid layout in its layout (cell size, spacing, padding and a
// fixed column or row count); the table view takes over its arithmetic and places the
// items itself. Item views derive from ExTableViewItem<T> on the root of the item template.
#pragma once
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "core/widgets/center_on_child.h"
#include "core/widgets/ex_limit_grid_layout.h"
#include "engine/layout/box_layout.h"
#include "engine/log.h"
#include "engine/scene/component.h"

namespace tessgrid {

// Tells when the content moved, whatever moved it (a drag, its glide, a pager), once a frame.
class ContentChecker final : public scene::ComponentOf<ContentChecker> {
 public:
  // The current position becomes the baseline, so a move made before this call is not reported. An
  // empty callback switches the reports off.
  void Init(std::function<void()> onUpdate) {
    _onUpdate = std::move(onUpdate);
    _lastPosition = GetNode()->Position();
  }
  void Update(float) override {
    glm::vec2 p = GetNode()->Position();
    if (p == _lastPosition) return;
    // Stored before the callback runs: when the callback itself moves the content, the new
    // position differs from this one and is reported on the next frame.
    _lastPosition = p;
    if (_onUpdate) _onUpdate();
  }

 private:
  std::function<void()> _onUpdate;
  glm::vec2 _lastPosition{0, 0};
};

// Keeps its size at its base size times the scale of its child "Root", so that a scale
// animation of the child takes room in a layout.
class ContentSizeListener final : public scene::ComponentOf<ContentSizeListener> {
 public:
  void OnCreated() override;
  void Update(float) override;
  void Reset();

 private:
  float _originWidth = 0, _originHeight = 0;
  scene::Ref<scene::Node> _root;
};

namespace TableViewUtil {
// Scale 1, no rotation, at its anchors.
void ResetLocal(scene::Node& node);
}  // namespace TableViewUtil

// A view that shows one record at a time and is recycled for others. The table calls Init once,
// when it makes the view. A view going live gets AddEvents, then SetIndex and SetData if its index
// changed or the data is dirty, then SetAnchorPosition. On leaving it gets RemoveEvents, and
// DoWhenIntoCache unless it is reused at once.
template <class T>
class ExTableViewItem : public scene::Component, public ILayoutItem {
 public:
  static constexpr glm::vec2 OutViewPosition{10000, 10000};

  void Init(float width, float height) {
    scene::Node* n = GetNode();
    n->SetAnchor({0, 1});
    n->SetSizeDelta({width, height});
    glm::vec2 pivot = n->Pivot();
    // A node's position is that of its pivot, while the table works with top-left corners. This
    // offset joins the two: a 100 by 60 cell with a centred pivot gives (50, -30), negative
    // because y grows upwards.
    _pivotOffset = {pivot.x * width, -(1 - pivot.y) * height};
  }
  // The cell's top-left corner, in content space.
  void SetAnchorPosition(glm::vec2 position) override { GetNode()->SetPosition(position + _pivotOffset); }
  void SetIndex(int index) {
    _index = index;
    // Sibling order follows the record index. A negative index marks a parked view, which is left
    // where it is among its siblings.
    if (index >= 0) GetNode()->SetSiblingIndex(index);
  }
  int GetIndex() const { return _index; }
  void SetData(const T& record) {
    // The view keeps its own copy, so a later change in the caller's list shows only when the
    // table sets the data again, as UpdateCurrentView makes it do.
    _data = record;
    UpdateView();
  }
  const T& Data() const { return _data; }

  virtual void UpdateView() = 0;
  virtual void OnClose() {}
  virtual void DoWhenIntoCache() { GetNode()->SetActive(false); }
  virtual void DoWhenFromCache() { GetNode()->SetActive(true); }
  // Runs before the table sets the index and record of a view going live, so an override can't
  // rely on Data() or GetIndex() here.
  virtual void AddEvents() {}
  virtual void RemoveEvents() {}
  // The base item plays no animation: the removal happens at once.
  virtual void RemoveWithAnimation(std::function<void(ExTableViewItem*)> onRemoved) {
    // An override has to call onRemoved when its animation ends, because the record is erased from
    // the list only inside that callback.
    if (onRemoved) onRemoved(this);
  }

 protected:
  ExTableViewItem() = default;
  // Copies the component part alone: a cloned view starts with a default record, index -1 and no
  // pivot offset, whatever the source was showing.
  ExTableViewItem(const ExTableViewItem& o) : Component(o) {}

  T _data{};
  int _index = -1;
  glm::vec2 _pivotOffset{0, 0};
};

// The live views in _items stand for the records _fromIndex to _toIndex, in that order, so the
// view at position k shows record _fromIndex + k. Scrolling, new data and jumps to an index all
// end in UpdateView, which works out the wanted range, moves views between _items and the caches,
// and then hands out indices, data and places.
template <class T, class Item>
class ExLimitTableView {
 public:
  using List = std::vector<T>;
  static constexpr std::size_t LAYOUT_SCRATCH = 32;
  static constexpr std::size_t NODE_STACK = 100;

  ExLimitTableView(scene::Node* content, const scene::Node* itemTemplate, scene::Node* itemParent = nullptr)
      : _content(content), _itemParent(itemParent ? itemParent : content), _itemTemplate(itemTemplate) {
    _layoutList.reserve(LAYOUT_SCRATCH);
    _tempCache.reserve(NODE_STACK);
    content->SetPivot({0, 1});
    content->SetAnchor({0, 1});
    _checker = content->GetOrAdd<ContentChecker>();
    // The callback holds this table's address, hence the deleted copy operations and the reset in
    // the destructor.
    _checker->Init([this] { OnContentScroll(); });
    // The parent acts as the viewport. Its size is read once, here, so it has to be final before
    // the table is built.
    if (scene::Node* parent = content->Parent()) {
      _viewWidth = parent->Size().x;
      _viewHeight = parent->Size().y;
    }
    _viewRect = ViewRect();
    if (auto* grid = content->Get<layout::GridLayout>()) {
      _layout.emplace(*grid);
      // Left enabled, the grid would compete with UpdateView over the places of the views, and the
      // fitter below over the size of the content.
      grid->SetEnabled(false);
      if (auto* fitter = content->Get<layout::SizeFitter>()) fitter->SetEnabled(false);
    } else {
      // Without a layout GetInViewIndex reports an empty range, so the table shows nothing.
      log::Error("table view {}: only a grid layout is supported", content->Path());
    }
  }
  ~ExLimitTableView() {
    // The checker sits on the content node and can outlive the table; with an empty callback it
    // stays silent.
    if (_checker) _checker->Init(nullptr);
  }
  ExLimitTableView(const ExLimitTableView&) = delete;
  ExLimitTableView& operator=(const ExLimitTableView&) = delete;

  // Called after every refresh that changed the live views.
  std::function<void()> ItemShowChangeCallback;

  // The list is borrowed, not copied, and has to stay alive while the table uses it. Null selects
  // a shared empty list.
  void SetDatas(List* datas) {
    _datas = datas ? datas : &DefaultList();
    _dataDirty = true;
    ScrollToBeginning();
    UpdateView();
    // The snap inside ScrollToBeginning ran before UpdateView passed the item count of a non-empty
    // list to the layout, hence a second one.
    SnapToNearest();
  }
  // Call this after changing the list: the dirty flag makes UpdateView reload the live views even
  // when the range in view is the same.
  void UpdateCurrentView() {
    _dataDirty = true;
    UpdateView();
  }

  void InitCenterOnChild(scene::Node* scrollView, int step, std::function<void(int)> onCenterStart,
                         std::function<void(int)> onCenterEnd) {
    // Without a layout no pager is made; the page calls then do nothing and GetCurPage returns 0.
    if (!_layout) return;
    _centerOnChild = scrollView->GetOrAdd<CenterOnChild>();
    _layout->SetStep(step);
    _centerOnChild->Init(_viewWidth, _viewHeight, &*_layout, _content.Get(), std::move(onCenterStart),
                         std::move(onCenterEnd));
  }
  void MoveToPage(int page) {
    if (_centerOnChild) _centerOnChild->MoveToPage(page, false, true);
  }
  void ScrollToPage(int page) {
    if (_centerOnChild) _centerOnChild->MoveToPage(page, false, false);
  }
  void ScrollToNextPage() {
    if (_centerOnChild) _centerOnChild->MoveToNextPage();
  }
  void ScrollToUpPage() {
    if (_centerOnChild) _centerOnChild->MoveToUpPage();
  }
  int GetCurPage() const { return _centerOnChild ? _centerOnChild->GetCurCenter() : 0; }
  int MaxPage() const { return _layout ? _layout->MaxPage : 0; }
  int ConstraintCount() const { return _layout ? _layout->ConstraintCount : 0; }

  // Finds live views only. A record out of view gives null, so callers have to test the result.
  Item* GetItem(int index) const {
    if (index < _fromIndex || index > _toIndex) return nullptr;
    for (auto& item : _items)
      if (item && item->GetIndex() == index) return item.Get();
    return nullptr;
  }
  std::vector<Item*> GetItems() const {
    std::vector<Item*> out;
    for (auto& item : _items)
      if (item) out.push_back(item.Get());
    return out;
  }
  template <class F>
  void ForEachItems(F&& f) const {
    for (auto& item : _items)
      if (item) f(*item);
  }

  void ScrollToBeginning() {
    SetContentPosition({0, 0});
    SnapToNearest();
    OnContentScroll();
  }
  void ScrollIndexToFirst(int index) { ScrollIndexTo(index, false); }
  void ScrollIndexToCenter(int index) { ScrollIndexTo(index, true); }

  // The count is a total of live and cached views: with 4 live and 2 cached, asking for 10 makes 4
  // more. Calling it early takes the cost of instantiating out of the scrolling.
  void PrepareCacheItems(int count) {
    int have = static_cast<int>(_cacheItems.size() + _items.size());
    for (int i = have; i < count; ++i)
      if (Item* item = MakeItem()) {
        item->DoWhenIntoCache();
        _cacheItems.emplace_back(item);
      }
  }
  glm::vec2 GetPositionOfIndex(int index) const { return _layout ? _layout->GetPositionOfIndex(index) : glm::vec2(); }
  // The predicate gets the probe first and the record second. The first match from the front wins,
  // and no match gives -1.
  template <class P, class Pred>
  int GetFirstIndex(const P& probe, Pred&& pred) const {
    for (std::size_t i = 0; i < _datas->size(); ++i)
      if (pred(probe, (*_datas)[i])) return static_cast<int>(i);
    return -1;
  }

  // Removes a record from the caller's list, after the removal animation of its view when
  // it has one.
  bool RemoveIndex(int index, std::function<void()> onRemoveComplete) {
    if (index < 0 || index >= DataCount()) {
      log::Warn("RemoveIndex fail");
      return false;
    }
    auto done = [this, index, onRemoveComplete = std::move(onRemoveComplete)] {
      OnDataRemove(index);
      if (onRemoveComplete) onRemoveComplete();
    };
    if (Item* item = GetItem(index))
      item->RemoveWithAnimation([done](ExTableViewItem<T>*) { done(); });
    else
      done();
    // True means only that the index was valid: with an animated view the record may still be in
    // the list.
    return true;
  }

  // The owning screen closes.
  void OnClose() {
    for (auto& item : _items)
      if (item) item->OnClose();
  }

  // ---- For tests and tools ----
  int FromIndex() const { return _fromIndex; }
  int ToIndex() const { return _toIndex; }
  std::size_t LiveCount() const { return _items.size(); }
  std::size_t CachedCount() const { return _cacheItems.size(); }
  int CreatedCount() const { return _created; }
  const ExLimitGridLayout* Layout() const { return _layout ? &*_layout : nullptr; }

 private:
  // Stands in for an absent list; nothing is ever removed from it, as it has no index.
  static List& DefaultList() {
    static List empty;
    return empty;
  }
  int DataCount() const { return static_cast<int>(_datas->size()); }
  glm::vec2 ContentPosition() const { return _content ? _content->Position() : glm::vec2(0, 0); }
  void SetContentPosition(glm::vec2 p) {
    if (_content) _content->SetPosition(p);
  }
  // Left, top, width and height of the visible part, with top counted downwards from the content's
  // top. Scrolling right moves the content left and scrolling down moves it up, so a position of
  // (-120, 300) gives left 120 and top 300.
  glm::vec4 ViewRect() const {
    glm::vec2 p = ContentPosition();
    return {-p.x, p.y, _viewWidth, _viewHeight};
  }
  void SnapToNearest() {
    if (_centerOnChild) _centerOnChild->ReCenter();
  }
  void ScrollIndexTo(int index, bool center) {
    if (index < 0 || index >= DataCount() || !_layout) return;
    SetContentPosition(center ? _layout->GetContentPositionWhenIndexAsCenter(index, _viewWidth, _viewHeight)
                              : _layout->GetContentPositionWhenIndexAsFirst(index, _viewWidth, _viewHeight));
    // The views are refreshed after the snap, so that they fit the place it leaves the content in.
    SnapToNearest();
    OnContentScroll();
  }

  void OnContentScroll() {
    _viewRect = ViewRect();
    UpdateView();
  }

  std::pair<int, int> GetInViewIndex() const {
    if (DataCount() == 0 || !_layout) return {-1, -1};
    auto [from, to] = _layout->GetInViewIndexRange(_viewRect.x, _viewRect.y, _viewRect.z, _viewRect.w);
    int last = DataCount() - 1;
    // Keeps both ends on existing records: with 12 records, a range of 8 to 15 becomes 8 to 11.
    return {std::clamp(from, 0, last), std::clamp(to, 0, last)};
  }

  Item* MakeItem() {
    if (!_itemTemplate || !_content || !_layout) return nullptr;
    scene::Node* node = _itemTemplate->Instantiate(_content.Get());
    node->SetActive(true);
    Item* item = node->Get<Item>();
    if (!item) {
      log::Error("table view {}: the item template has no item view", _content->Path());
      node->Destroy();
      return nullptr;
    }
    ++_created;
    item->Init(_layout->CellSizeX, _layout->CellSizeY);
    if (_itemParent && _itemParent.Get() != _content.Get()) node->SetParent(_itemParent.Get());
    // Comes after the change of parent, so that scale, rotation and position are set relative to
    // the final one. UpdateView moves the view to its cell later.
    TableViewUtil::ResetLocal(*node);
    return item;
  }

  // Views for the live list: from the cache first, the rest made new.
  void TakeItems(int count, std::vector<Item*>& out) {
    while (count > 0 && !_cacheItems.empty()) {
      scene::Ref<Item> ref = _cacheItems.back();
      _cacheItems.pop_back();
      // An empty ref is dropped without counting towards the views asked for.
      if (!ref) continue;
      ref->DoWhenFromCache();
      out.push_back(ref.Get());
      --count;
    }
    // A failed MakeItem adds nothing, so the caller can get fewer views than it asked for.
    for (; count > 0; --count)
      if (Item* item = MakeItem()) out.push_back(item);
  }

  void ToCache(Item* item) {
    item->DoWhenIntoCache();
    // No record has index -1, so UpdateView sets the data again when the view returns, even for
    // the record it showed last.
    item->SetIndex(-1);
    _cacheItems.emplace_back(item);
  }

  void UpdateView() {
    auto [from, to] = GetInViewIndex();
    if (from == -1 && to == -1) {
      _fromIndex = _toIndex = -1;
      RemoveAllItems();
      return;
    }
    // The live range already covers what is in view and no record changed, so most small scroll
    // steps can end here.
    if (!_dataDirty && from >= _fromIndex && to <= _toIndex) return;

    int keep = std::min(DataCount(), static_cast<int>(_items.size()));
    int n = to - from + 1;
    // A smaller range is widened to the number of live views, so that views are not parked and
    // fetched again as the count wavers. With 10 live views, 5 to 12 becomes 3 to 12. Near the
    // start, 1 to 8 becomes 0 to 9: what does not fit in front goes to the back.
    if (n < keep) {
      int c = std::min(from, keep - n);
      from -= c;
      to += keep - n - c;
    }

    // With no overlap no view can keep its record, so only their number matters. With an overlap
    // the shared views stay as they are and just the edges change.
    if (to < _fromIndex || from > _toIndex) {
      PrepareItems(from, to);
    } else {
      MoveEdges(from, to);
    }
    _fromIndex = from;
    _toIndex = to;

    int index = _fromIndex;
    for (auto& ref : _items) {
      if (Item* item = ref.Get(); item && (_dataDirty || item->GetIndex() != index)) {
        // The index is set before the data, so the item's UpdateView can already read it. Views
        // whose index is unchanged are skipped unless the data is dirty.
        item->SetIndex(index);
        item->SetData((*_datas)[index]);
      }
      ++index;
    }
    _dataDirty = false;

    // The layout needs the current count before its Width and Height are read for the content
    // below.
    _layout->SetItemCount(DataCount());
    for (std::size_t k = 0; k < _items.size(); ++k)
      if (_items[k]) _items[k]->SetAnchorPosition(_layout->GetPositionOfIndex(_fromIndex + static_cast<int>(k)));
    _content->SetSizeDelta({_layout->Width, _layout->Height});
    // Comes last, when range, records and places agree, so a listener can query the table.
    if (ItemShowChangeCallback) ItemShowChangeCallback();
  }

  void RemoveAllItems() {
    while (!_items.empty()) {
      scene::Ref<Item> ref = _items.back();
      _items.pop_back();
      if (!ref) continue;
      ref->RemoveEvents();
      ToCache(ref.Get());
    }
  }

  // Matches the number of live views to the new range. After a jump from records 0 to 9 to records
  // 40 to 49 the same ten views stay live and are given new records by UpdateView.
  void PrepareItems(int from, int to) {
    int wanted = (from == -1 || to == -1) ? 0 : to - from + 1;
    while (static_cast<int>(_items.size()) > wanted) {
      scene::Ref<Item> ref = _items.back();
      _items.pop_back();
      if (!ref) continue;
      ref->RemoveEvents();
      ref->DoWhenIntoCache();
      _cacheItems.push_back(ref);
    }
    std::vector<Item*> added;
    TakeItems(wanted - static_cast<int>(_items.size()), added);
    for (Item* item : added) {
      _items.emplace_back(item);
      item->AddEvents();
    }
  }

  // Shifts the live range where old and new overlap. Going from 10..19 to 13..22 parks three views
  // from the front and puts them back in at the end. Removal has to come before adding, since the
  // parked views feed AddAtEdge; what is left over then goes to the cache.
  void MoveEdges(int from, int to) {
    for (int i = 0; i < from - _fromIndex && !_items.empty(); ++i) {
      Park(_items.front());
      _items.pop_front();
    }
    for (int i = 0; i < _toIndex - to && !_items.empty(); ++i) {
      Park(_items.back());
      _items.pop_back();
    }
    AddAtEdge(_fromIndex - from, true);
    AddAtEdge(to - _toIndex, false);
    for (auto& ref : _tempCache)
      if (ref) ToCache(ref.Get());
    _tempCache.clear();
  }

  void Park(const scene::Ref<Item>& ref) {
    if (!ref) return;
    ref->RemoveEvents();
    // The view stays active here, so one reused at the other edge is not switched off and on
    // again.
    _tempCache.push_back(ref);
  }

  void AddAtEdge(int count, bool front) {
    if (count <= 0) return;
    while (count > 0 && !_tempCache.empty()) {
      scene::Ref<Item> ref = _tempCache.back();
      _tempCache.pop_back();
      if (!ref) continue;
      ref->AddEvents();
      if (front)
        _items.push_front(ref);
      else
        _items.push_back(ref);
      --count;
    }
    std::vector<Item*> added;
    TakeItems(count, added);
    // Pushing to the front one by one turns the order round; reversing first keeps the order in
    // which the views were taken.
    if (front) std::reverse(added.begin(), added.end());
    for (Item* item : added) {
      if (front)
        _items.emplace_front(item);
      else
        _items.emplace_back(item);
      item->AddEvents();
    }
  }

  void OnDataRemove(int index) {
    if (index >= 0 && index < DataCount()) _datas->erase(_datas->begin() + index);
    for (auto it = _items.begin(); it != _items.end(); ++it) {
      if (*it && (*it)->GetIndex() == index) {
        (*it)->RemoveEvents();
        _tempCache.push_back(*it);
        _items.erase(it);
        // Keeps the range as long as the row of views: 4 to 9 with six views becomes 4 to 8 with
        // five.
        --_toIndex;
        break;
      }
    }
    for (auto& ref : _tempCache)
      if (ref) ToCache(ref.Get());
    _tempCache.clear();
    SnapToNearest();
  }

  // Never null, so the other methods use it without a test.
  List* _datas = &DefaultList();
  // Both ends are inclusive; -1 in both means that no record is shown.
  int _fromIndex = -1, _toIndex = -1;
  // Makes the next refresh reload every live view, whether or not its index changed.
  bool _dataDirty = false;
  std::deque<scene::Ref<Item>> _items;
  std::vector<scene::Ref<Item>> _cacheItems;
  scene::Ref<scene::Node> _content, _itemParent;
  // A plain pointer that MakeItem reads whenever the cache runs short, so the template has to
  // outlive the table's use.
  const scene::Node* _itemTemplate;
  std::optional<ExLimitGridLayout> _layout;
  float _viewWidth = 0, _viewHeight = 0;
  glm::vec4 _viewRect{0};
  std::vector<ILayoutItem*> _layoutList;
  scene::Ref<CenterOnChild> _centerOnChild;
  // Views between leaving one edge and either reuse or the cache; empty again once MoveEdges or
  // OnDataRemove ends.
  std::vector<scene::Ref<Item>> _tempCache;
  scene::Ref<ContentChecker> _checker;
  int _created = 0;
};

}  // namespace tessgrid
