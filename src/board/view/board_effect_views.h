// The small views the board places on and over its cells: the ice and wood overlays, the item
// and hint marks of the board's widget set, the wood burst, the wave over a cleared board and the
// grey look of a single image. Each is passive; the board panel decides when they play.
//
//   <node name="IceTemplate" size="100 100"><Image sprite="board/ice_1"/><IceView/></node>
//   <node name="Chest"><Image sprite="ui/chest"/></node>   Gray::MakeGray(*image) greys it out
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/ref.h"

namespace tessgrid {

namespace widgets {
class Image;
}
namespace render {
class Material;
}
namespace anim {
class TweenComponent;
}

// A sprite chosen by a layer count from a short list: counts 1 up to the list's length less one
// pick their own sprite, any other count the last one (the thickest look).
class LevelSpriteView : public scene::Component {
 public:
  // Shows the look of `level`, in full colour.
  void Show(int level) { SetLevel(level); }
  void SetLevel(int level);
  // Transparent, ready for the pool.
  void Clear();
  // The sprite a level shows.
  const std::string& SpriteFor(int level) const;
  widgets::Image* ImageWidget() const { return _image.Get(); }

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;

 protected:
  explicit LevelSpriteView(std::vector<std::string> levels) : _levels(std::move(levels)) {}
  LevelSpriteView(const LevelSpriteView& o) : Component(o), _levels(o._levels) {}
  std::vector<std::string> _levels;
  scene::Ref<widgets::Image> _image;
};

// Ice on a cell (or on an icy piece's tile): levels 1 to 3, and the thickest look for 4 and up.
class IceView final : public scene::ComponentOf<IceView, LevelSpriteView> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/IceTemplate";  // ResourceManager::CreateIceItem
  IceView() : ComponentOf(std::vector<std::string>{"board/ice_1", "board/ice_2", "board/ice_3", "board/ice_4"}) {}
  IceView(const IceView&) = default;
};

// Wood on a Puzzle cell: levels 1 and 2, and the heaviest planks for any other count.
class WoodView final : public scene::ComponentOf<WoodView, LevelSpriteView> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/WoodTemplate";  // ResourceManager::CreateWoodItem
  WoodView() : ComponentOf(std::vector<std::string>{"board/wood_1", "board/wood_2", "board/wood_3"}) {}
  WoodView(const WoodView&) = default;
};

// A star or a rotate item shown on a cell of its own.
class BlockItemView final : public scene::ComponentOf<BlockItemView> {
 public:
  std::string Star = "board/star_item";
  std::string Item = "board/rotate_item";

  void SetAsStar();
  void SetAsItem();
  void Clear();

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;

 private:
  void ShowSprite(const std::string& sprite);
  scene::Ref<widgets::Image> _image;
};

// A cell mark numbered 0 (the plain look) to 4, where 4 and up share the last look. The hint kind
// replays its tweens on every change, the item kind only swaps its sprite.
class BlockNumberMark : public scene::Component {
 public:
  void SetNum(int n);
  void White();
  void Clear();
  const std::string& SpriteFor(int n) const;

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;

 protected:
  BlockNumberMark(std::array<std::string, 5> sprites, bool replays) : _sprites(std::move(sprites)), _replays(replays) {}
  BlockNumberMark(const BlockNumberMark& o) : Component(o), _sprites(o._sprites), _replays(o._replays) {}

 private:
  std::array<std::string, 5> _sprites;  // the plain look, then levels 1 to 4
  bool _replays;
  scene::Ref<widgets::Image> _image;
  std::vector<scene::Ref<anim::TweenComponent>> tweens;
};

class BlockHintEntity final : public scene::ComponentOf<BlockHintEntity, BlockNumberMark> {
 public:
  BlockHintEntity()
      : ComponentOf(
            std::array<std::string, 5>{"board/cell_hint", "board/ice_1", "board/ice_2", "board/ice_3", "board/ice_4"},
            true) {}
  BlockHintEntity(const BlockHintEntity&) = default;
};

class BlockItemEntity final : public scene::ComponentOf<BlockItemEntity, BlockNumberMark> {
 public:
  BlockItemEntity()
      : ComponentOf(
            std::array<std::string, 5>{"board/tile_teal", "board/ice_1", "board/ice_2", "board/ice_3", "board/ice_4"},
            false) {}
  BlockItemEntity(const BlockItemEntity&) = default;
};

// Splinters of a wood layer as it breaks, a little lower for the layers whose planks sit low.
class WoodEffectEntity final : public scene::ComponentOf<WoodEffectEntity> {
 public:
  // `position` in the parent's space; the burst is shifted by the look the cell showed.
  void PlayEffect(int level, glm::vec2 position);
  static glm::vec2 OffsetFor(int level);
};

// A wave over a whole board: cell by cell along the anti-diagonals from the top-left corner,
// each cell dips, turns half a turn and comes back.
class BoardClearEffect final : public scene::ComponentOf<BoardClearEffect> {
 public:
  static constexpr float DIAGONAL_STEP = 0.03f;
  static constexpr float DIP_TIME = 0.06f;
  static constexpr float DIP_SCALE = 0.7f;
  int widthCellCount = 9, heightCellCount = 9;
  // The cell widgets row by row (index row × heightCellCount + column); by default the children.
  std::vector<scene::Ref<scene::Node>> defaultList;

  BoardClearEffect() = default;
  BoardClearEffect(const BoardClearEffect& o)
      : ComponentOf(o), widthCellCount(o.widthCellCount), heightCellCount(o.heightCellCount) {}
  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void OnEnabled() override;
};

// Draws one image in greyscale while it is on, and gives the image its own material back after.
class Gray final : public scene::ComponentOf<Gray> {
 public:
  std::string shaderName = "Custom/UI/Gray";

  static void MakeGray(widgets::Image& image);
  static void ReverseGray(widgets::Image& image);

  Gray() = default;
  Gray(const Gray& o) : ComponentOf(o), shaderName(o.shaderName) {}
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  scene::Ref<scene::Graphic> maskableGraphic;
  scene::Ref<widgets::Image> image;
  std::shared_ptr<render::Material> imageMat, lastMat;
};

}  // namespace tessgrid
