/*
 * Draws the scene's screens into an ImGui draw list, with shapes, icons and text made from looks
 * in place of pictures. For each layout node it works out an upright pixel box, draws the parts in
 * it, and then moves the new vertices if the widget is turned. Widgets come first, then the rows
 * of an open dropdown, then touch controls that have no widget. The target list, screen size, font
 * and nodes are members set at the start of a draw, so the drawing helpers work only during one.
 */
#include "platform/render/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/radar/Radar.h"
#include "platform/kits/radar/RadarMarker.h"
#include "platform/kits/touch/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {

// Angles here start at the right and grow clockwise, because y grows downwards on the screen; -kPi
// / 2 is therefore straight up.
constexpr float kPi = 3.14159265358979f;

// Channels are clamped before rounding, so a tint above 1 cannot spill into the next channel. NaN
// and infinity become 0; 0.5 becomes 128.
ImU32 packed(Color colour) {
    auto channel = [](float value) {
        return static_cast<ImU32>(
            std::lround(std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f) * 255));
    };
    return IM_COL32(channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a));
}

// Multiplies channel by channel, alpha included, so a white tint changes nothing.
Color times(Color one, Color other) {
    return {one.r * other.r, one.g * other.g, one.b * other.b, one.a * other.a};
}

// Scales the alpha that is there rather than replacing it: 0.5 with an alpha of 0.5 gives 0.25.
Color withAlpha(Color colour, float alpha) {
    return {colour.r, colour.g, colour.b, colour.a * alpha};
}

// Leaves alpha alone, so a translucent colour stays as translucent.
Color darker(Color colour, float by) {
    return {colour.r * by, colour.g * by, colour.b * by, colour.a};
}

ImVec2 at(float x, float y) {
    return {x, y};
}

// Goes by the presence of a Text component, not by its content: one with an empty string still
// counts and holds back the look's label.
bool hasOwnText(const GameObject& object) {
    return object.getComponentInChildren<Text>() != nullptr;
}

}  // namespace

// A running engine supplies its own asset directory; without one, the directory built into the
// program is used, so a renderer can be made before the engine runs.
UiRenderer::UiRenderer()
    : UiRenderer(UiLooks::load((Runtime::running() ? Runtime::scenes().assetDirectory()
                                                   : std::filesystem::path(STRIKEFORCE_ASSET_DIR)) /
                               "data/looks.json")) {}

UiRenderer::UiRenderer(UiLooks looks) : looks_(std::move(looks)) {}

// The reference leads into looks_, to a named look or to the fallback.
const UiLook& UiRenderer::lookOf(const std::string& sprite) {
    if (const UiLook* look = looks_.find(sprite)) {
        return *look;
    }
    // This runs again for the same sprite on later frames, so reported names are remembered to log
    // each one once.
    if (!reported_.contains(sprite)) {
        reported_.insert(sprite);
        Log::error("screens: no look for sprite \"{}\": drawn as a grey panel", sprite);
    }
    return looks_.fallback();
}

// White means no change and is the answer for objects without a Selectable. Disabled is tested
// before pressed, so a disabled widget that is held still looks disabled.
Color UiRenderer::tintOf(const GameObject& object) const {
    const Selectable* selectable = object.getComponent<Selectable>();
    if (selectable == nullptr) {
        return {1, 1, 1, 1};
    }
    if (!selectable->interactable || !selectable->enabled()) {
        return looks_.disabledTint();
    }
    const EventSystem* events = EventSystem::current();
    // The press is matched by address, so it tints the very object that the event system holds as
    // pressed and not its children.
    if (events != nullptr && events->pressed() == &object) {
        return looks_.pressedTint();
    }
    return {1, 1, 1, 1};
}

void UiRenderer::draw(ImDrawList& list, int width, int height) {
    // Reset before the early return, so a draw that is skipped reports zeros rather than the
    // numbers of the frame before.
    stats_ = {};
    if (!Runtime::running() || width <= 0 || height <= 0) {
        return;
    }
    list_ = &list;
    width_ = width;
    height_ = height;
    // A font set on the renderer wins; otherwise the first font of the ImGui atlas is taken. With
    // neither, shapes are still drawn and text is left out.
    frameFont_ = font_;
    if (frameFont_ == nullptr && ImGui::GetCurrentContext() != nullptr &&
        !ImGui::GetIO().Fonts->Fonts.empty()) {
        frameFont_ = ImGui::GetIO().Fonts->Fonts[0];
    }
    UiLayout::build(Runtime::world(), width, height, nodes_);
    // Gathered once per frame, because drawNode goes through this list for every widget it draws.
    touchKits_.clear();
    for (const TouchControls* controls : Runtime::world().findObjectsOfType<TouchControls>()) {
        if (controls->enabled()) {
            touchKits_.push_back(controls);
        }
    }
    // Nodes are drawn in the order the layout gives them, so a later one covers an earlier one.
    for (const UiNode& node : nodes_) {
        drawNode(node);
    }
    // Comes after the loop so that the rows lie over widgets drawn later than their dropdown.
    drawOpenList();
    // Touch controls without a widget of their own lie over the screens.
    for (const TouchControls* controls : touchKits_) {
        drawTouchControls(*controls, nullptr);
    }
    // Nodes and kits hold plain pointers into the scene. Clearing them here keeps such pointers
    // from lasting beyond the frame, when objects may be destroyed.
    nodes_.clear();
    touchKits_.clear();
    list_ = nullptr;
}

// Draws one widget in three steps: its parts into an upright box, then the turn of the new
// vertices, then what moves on a touch control it shows.
void UiRenderer::drawNode(const UiNode& node) {
    const UiPlacement& placement = node.placement;
    if (!placement.finite()) {
        return;
    }
    const GameObject& object = *node.object;
    const float scaleX = placement.scaleX();
    const float scaleY = placement.scaleY();
    // Turned edge-on: nothing to see.
    if (scaleX < 1e-4f || scaleY < 1e-4f) {
        // Leaving here also keeps the divisions by both scales further down away from zero.
        return;
    }
    // Drawn upright about the pivot at the widget's scale, then every vertex is carried through the
    // placement, which turns (or narrows) text and shapes alike.
    const Box box{placement.tx + placement.xMin * scaleX, placement.ty - placement.yMax * scaleY,
                  placement.tx + placement.xMax * scaleX, placement.ty - placement.yMin * scaleY};
    // The smaller scale turns lengths in canvas units, such as an outline's width, into pixels.
    const float unit = std::min(scaleX, scaleY);
    const bool upright = placement.upright();
    // A clip rectangle is pushed only when it cuts into the screen, since a change of clip can
    // start a new draw command in ImGui.
    const bool clipped = node.clip.min.x > 0 || node.clip.min.y > 0 ||
                         node.clip.max.x < static_cast<float>(width_) ||
                         node.clip.max.y < static_cast<float>(height_);
    if (clipped) {
        // The last argument intersects this rectangle with the one already in force, so a widget
        // cannot draw outside a clip set by the caller.
        list_->PushClipRect(at(node.clip.min.x, node.clip.min.y), at(node.clip.max.x, node.clip.max.y), true);
    }
    // Marks where this widget's vertices begin; the turn below must not touch those of earlier
    // widgets.
    const int firstVertex = list_->VtxBuffer.Size;
    const int primitivesBefore = stats_.primitives;
    const Color tint = tintOf(object);

    // The order of these parts is their order on the screen: picture, raw picture, dropdown,
    // toggle, and text on top.
    if (const Image* image = object.getComponent<Image>(); image != nullptr && image->enabled()) {
        drawImage(object, box, unit, image->sprite, times(image->color, tint), image->fillAmount(), false);
        (void)upright;
    }
    if (const RawImage* raw = object.getComponent<RawImage>(); raw != nullptr && raw->enabled()) {
        // A raw picture has no fill amount, so it is drawn whole; the last argument keeps the
        // look's label off it.
        drawImage(object, box, unit, raw->texture, times(raw->color, tint), 1, true);
    }
    if (object.getComponent<Dropdown>() != nullptr) {
        drawDropdown(object, box, unit, tint);
    }
    if (object.getComponent<Toggle>() != nullptr) {
        drawToggle(object, box, unit, tint);
    }
    // Text keeps its own colour: the pressed and disabled tints are not applied to it.
    if (const Text* text = object.getComponent<Text>();
        text != nullptr && text->enabled() && !text->text.empty()) {
        drawText(text->text, box, text->color);
    }

    if (!upright) {
        // Fetched after the drawing, because the buffer may move as it grows. Each vertex is taken
        // back to the widget's own space and then through the full placement: with tx 100, ty 200
        // and both scales 2, the point (120, 180) becomes (10, 10), y pointing up.
        ImDrawVert* vertices = list_->VtxBuffer.Data;
        for (int i = firstVertex; i < list_->VtxBuffer.Size; ++i) {
            const Vector2 local{(vertices[i].pos.x - placement.tx) / scaleX,
                                (placement.ty - vertices[i].pos.y) / scaleY};
            const Vector2 screen = placement.toScreen(local);
            vertices[i].pos = at(screen.x, screen.y);
        }
    }
    // Must test the same condition as the push, or the list's clip stack goes out of balance.
    if (clipped) {
        list_->PopClipRect();
    }
    // What moves on a touch control (a joystick's knob, a held button) lies on the widget that shows it.
    for (const TouchControls* controls : touchKits_) {
        // These boxes are given in parts of the screen, so they are drawn after the turn and the
        // clip, and neither applies to them.
        drawTouchControls(*controls, &object);
    }
    // A widget counts when it added something, be it a part of its own or a touch control's.
    if (stats_.primitives > primitivesBefore) {
        ++stats_.widgets;
    }
}

// Draws the shape first, then the icon, then the label. The tint goes into the shape's colour
// here, and is passed on separately as alpha for the parts of a look that have colours of their
// own.
void UiRenderer::drawImage(const GameObject& object, const Box& box, float unit, const std::string& sprite,
                           Color tint, float fill, bool isRaw) {
    // A picture with no sprite is a plain rectangle in its colour.
    static const UiLook plain = [] {
        // White in the default panel shape, so the widget's own colour shows unchanged.
        UiLook look;
        look.color = {1, 1, 1, 1};
        return look;
    }();
    const UiLook& look = sprite.empty() ? plain : lookOf(sprite);
    const Color colour = times(look.color, tint);
    // Nothing filled or nearly clear: the icon and label are skipped as well, not just the shape.
    if (fill <= 0 || tint.a <= 0.002f) {
        return;
    }
    // A partial sweep stands alone: this branch returns before the outline, icon and label. A full
    // fill takes the normal path below.
    if (fill < 1 && look.fill == UiLook::Fill::Radial) {
        // A sweep clockwise from the top, in pieces narrow enough to stay convex.
        const float radius = box.side() * 0.5f;
        const float start = -kPi / 2;
        const float end = start + 2 * kPi * fill;
        // Steps of 45 degrees. A fill of 0.6 is 216 degrees: four whole pieces and one of 36.
        for (float from = start; from < end; from += kPi / 4) {
            const float to = std::min(end, from + kPi / 4);
            // Each piece is a closed wedge through the centre; filling it empties the path, so the
            // next piece starts clean.
            list_->PathLineTo(at(box.cx(), box.cy()));
            list_->PathArcTo(at(box.cx(), box.cy()), radius, from, to, 8);
            list_->PathFillConvex(packed(colour));
            ++stats_.primitives;
        }
        return;
    }
    Box shown = box;
    // A horizontal fill keeps the left end. The other keeps the bottom, where y is largest: for a
    // box from 100 to 200, a fill of 0.25 moves the top to 175.
    if (fill < 1) {
        if (look.fill == UiLook::Fill::Horizontal) {
            shown.x1 = box.x0 + box.width() * fill;
        } else {
            shown.y0 = box.y1 - box.height() * fill;
        }
    }
    // Only the shape is cut down by the fill. The icon and label use the full box, so they stay
    // put while a bar moves.
    drawShape(look, shown, unit, colour, tint.a);
    const Color background = colour;
    const bool ownText = hasOwnText(object);
    // A look can have its icon stand in for text, in which case it is hidden as soon as the widget
    // has a Text.
    const bool iconShown = !look.icon.empty() && !(look.iconWhenNoText && ownText);
    const float iconSide = box.side() * look.iconScale;
    const float iconX = box.cx() + look.iconOffsetX * box.width();
    // Subtracted because the offset is upwards and y on the screen grows downwards.
    const float iconY = box.cy() - look.iconOffsetY * box.height();
    if (iconShown) {
        // The shape's colour goes along as the background, for icons that paint their gaps in it.
        drawIcon(look.icon,
                 Box{iconX - iconSide / 2, iconY - iconSide / 2, iconX + iconSide / 2, iconY + iconSide / 2},
                 times(look.iconColor, withAlpha(tint, 1)), background);
    }
    // With the icon at the left, the label starts at the icon's right edge: in a box 200 wide and
    // with the icon centred at 30 and 24 wide, that is 42. A right-hand icon mirrors this.
    if (!look.label.empty() && !isRaw && !ownText) {
        // Beside an icon moved to one side, under one that stays in the middle.
        // A label on a look reads as a caption, smaller than the shape's whole height.
        Box labelBox{box.x0, box.cy() - box.height() * 0.3f, box.x1, box.cy() + box.height() * 0.3f};
        if (iconShown && look.iconOffsetX < 0) {
            labelBox.x0 = iconX + iconSide / 2;
        } else if (iconShown && look.iconOffsetX > 0) {
            labelBox.x1 = iconX - iconSide / 2;
        } else if (iconShown) {
            // The label gets the lowest 38 percent of the box, so from 62 to 100 in one 100 high.
            labelBox.y0 = box.y0 + box.height() * 0.62f;
            labelBox.y1 = box.y1;
        }
        // Takes only the alpha of the tint, so a label fades with its widget but is not coloured
        // by it.
        drawText(look.label, labelBox, times(look.labelColor, Color{1, 1, 1, tint.a}));
    }
}

// The colour comes in tinted. The alpha is passed separately because the outline and the second
// colour come straight from the look and must fade along. Shapes that leave by return draw nothing
// or are counted by the function they call.
void UiRenderer::drawShape(const UiLook& look, const Box& box, float unit, Color colour, float alpha) {
    ImDrawList& list = *list_;
    const ImU32 fillColour = packed(colour);
    // Canvas units to pixels: a width of 2 at a unit of 1.5 is 3 pixels.
    const float outlineWidth = look.outlineWidth * unit;
    const Color outlineColour = withAlpha(look.outline, alpha);
    const bool outlined = look.outline.a > 0 && outlineWidth > 0;
    const float radius = box.side() * 0.5f;
    const ImVec2 centre = at(box.cx(), box.cy());
    switch (look.shape) {
        case UiLook::Shape::None:
            return;
        case UiLook::Shape::Panel:
            if (look.color2.a > 0) {
                const ImU32 bottom = packed(withAlpha(look.color2, alpha));
                // The corners go clockwise from the top left, so the first two colours are the top
                // edge and the last two the bottom.
                list.AddRectFilledMultiColor(at(box.x0, box.y0), at(box.x1, box.y1), fillColour, fillColour,
                                             bottom, bottom);
            } else {
                list.AddRectFilled(at(box.x0, box.y0), at(box.x1, box.y1), fillColour);
            }
            if (outlined) {
                list.AddRect(at(box.x0, box.y0), at(box.x1, box.y1), packed(outlineColour), 0, 0,
                             outlineWidth);
            }
            break;
        case UiLook::Shape::Rounded: {
            // A part of the box's side: 0.18 of 100 pixels is 18. A negative value is taken as
            // square corners.
            const float rounding = std::max(0.0f, look.rounding) * box.side();
            list.AddRectFilled(at(box.x0, box.y0), at(box.x1, box.y1), fillColour, rounding);
            if (outlined) {
                list.AddRect(at(box.x0, box.y0), at(box.x1, box.y1), packed(outlineColour), rounding, 0,
                             outlineWidth);
            }
            break;
        }
        case UiLook::Shape::Circle:
            list.AddCircleFilled(centre, radius, fillColour, 48);
            if (outlined) {
                // Drawn half its width further in, so the outer edge of the line lies on the
                // circle's edge and not beyond the box.
                list.AddCircle(centre, radius - outlineWidth / 2, packed(outlineColour), 48, outlineWidth);
            }
            break;
        case UiLook::Shape::Ring: {
            // The outline's width serves as the ring's thickness, with 12 percent of the radius as
            // the least, so a look without a width still shows a ring.
            const float thickness = std::max(outlineWidth, radius * 0.12f);
            list.AddCircle(centre, radius - thickness / 2, fillColour, 48, thickness);
            break;
        }
        case UiLook::Shape::Star:
        case UiLook::Shape::Lock:
        case UiLook::Shape::Coin:
        case UiLook::Shape::Icon:
            // These shapes are icons filling the box. The outline colour takes the background's
            // place, which is how the star gets its edge.
            drawIcon(look.shape == UiLook::Shape::Star   ? "star"
                     : look.shape == UiLook::Shape::Lock ? "lock"
                     : look.shape == UiLook::Shape::Coin ? "coin"
                                                         : look.icon,
                     Box{box.cx() - radius, box.cy() - radius, box.cx() + radius, box.cy() + radius}, colour,
                     outlineColour);
            return;
        case UiLook::Shape::Sector: {
            // A wedge from the centre, centred on straight up.
            const float half = look.span * 0.5f * kPi / 180;
            list.PathLineTo(centre);
            list.PathArcTo(centre, radius, -kPi / 2 - half, -kPi / 2 + half, 16);
            list.PathFillConvex(fillColour);
            if (outlined) {
                // Filling emptied the path, so the wedge is laid out again for its outline.
                list.PathLineTo(centre);
                list.PathArcTo(centre, radius, -kPi / 2 - half, -kPi / 2 + half, 16);
                list.PathStroke(packed(outlineColour), ImDrawFlags_Closed, outlineWidth);
                ++stats_.primitives;
            }
            break;
        }
        case UiLook::Shape::Pointer:
            // The flat side is at the top and the tip at the bottom, so it points down.
            list.AddTriangleFilled(at(box.x0, box.y0), at(box.x1, box.y0), at(box.cx(), box.y1), fillColour);
            if (outlined) {
                list.AddTriangle(at(box.x0, box.y0), at(box.x1, box.y0), at(box.cx(), box.y1),
                                 packed(outlineColour), outlineWidth);
            }
            break;
        case UiLook::Shape::Crosshair: {
            // For a side of 100 the lines are 6 thick and stop 16 short of the centre. The floor
            // of 2 pixels keeps a small crosshair visible.
            const float thickness = std::max(2.0f, box.side() * 0.06f);
            const float gap = box.side() * 0.16f;
            list.AddLine(at(box.x0, box.cy()), at(box.cx() - gap, box.cy()), fillColour, thickness);
            list.AddLine(at(box.cx() + gap, box.cy()), at(box.x1, box.cy()), fillColour, thickness);
            list.AddLine(at(box.cx(), box.y0), at(box.cx(), box.cy() - gap), fillColour, thickness);
            list.AddLine(at(box.cx(), box.cy() + gap), at(box.cx(), box.y1), fillColour, thickness);
            list.AddCircleFilled(centre, thickness * 0.6f, fillColour, 12);
            // The four lines; the dot is counted by the shared step after the switch.
            stats_.primitives += 4;
            break;
        }
        case UiLook::Shape::Radar:
            drawRadar(look, box, colour);
            return;
    }
    ++stats_.primitives;
    if (outlined) {
        ++stats_.primitives;
    }
}

// Draws a named glyph in the square around the box's centre. Parts that look cut out are painted
// in the background colour or in a darker shade, since a draw list can only add shapes, not remove
// them.
void UiRenderer::drawIcon(const std::string& icon, const Box& box, Color colour, Color background) {
    ImDrawList& list = *list_;
    const ImU32 c = packed(colour);
    const float s = box.side();
    const float x = box.cx();
    const float y = box.cy();
    const float t = std::max(1.5f, s * 0.1f);  // stroke
    // Places a point in parts of the side from the centre, with y downwards: at side 40 and centre
    // (100, 100), p(-0.3, -0.38) is (88, 84.8). Glyphs keep roughly within half a side, so they
    // scale with the box.
    auto p = [&](float fx, float fy) { return at(x + fx * s, y + fy * s); };
    const std::string_view name = icon;
    // An icon counts as one primitive however many calls it takes.
    ++stats_.primitives;
    if (name == "play") {
        list.AddTriangleFilled(p(-0.3f, -0.38f), p(0.38f, 0), p(-0.3f, 0.38f), c);
    } else if (name == "pause") {
        list.AddRectFilled(p(-0.32f, -0.38f), p(-0.08f, 0.38f), c);
        list.AddRectFilled(p(0.08f, -0.38f), p(0.32f, 0.38f), c);
    } else if (name == "next") {
        list.AddTriangleFilled(p(-0.42f, -0.34f), p(0, 0), p(-0.42f, 0.34f), c);
        list.AddTriangleFilled(p(0, -0.34f), p(0.42f, 0), p(0, 0.34f), c);
    } else if (name == "skip") {
        list.AddTriangleFilled(p(-0.36f, -0.34f), p(0.2f, 0), p(-0.36f, 0.34f), c);
        list.AddRectFilled(p(0.22f, -0.34f), p(0.36f, 0.34f), c);
    } else if (name == "arrow_left" || name == "back") {
        const ImVec2 points[] = {p(0.2f, -0.36f), p(-0.2f, 0), p(0.2f, 0.36f)};
        list.AddPolyline(points, 3, c, 0, t * 1.4f);
    } else if (name == "arrow_right") {
        const ImVec2 points[] = {p(-0.2f, -0.36f), p(0.2f, 0), p(-0.2f, 0.36f)};
        list.AddPolyline(points, 3, c, 0, t * 1.4f);
    } else if (name == "close") {
        list.AddLine(p(-0.3f, -0.3f), p(0.3f, 0.3f), c, t * 1.3f);
        list.AddLine(p(-0.3f, 0.3f), p(0.3f, -0.3f), c, t * 1.3f);
    } else if (name == "check") {
        const ImVec2 points[] = {p(-0.34f, 0), p(-0.1f, 0.26f), p(0.36f, -0.3f)};
        list.AddPolyline(points, 3, c, 0, t * 1.3f);
    } else if (name == "gear") {
        // Eight dots, 45 degrees apart, show as teeth around the disc drawn over them.
        for (int tooth = 0; tooth < 8; ++tooth) {
            const float angle = static_cast<float>(tooth) * kPi / 4;
            list.AddCircleFilled(p(0.36f * std::cos(angle), 0.36f * std::sin(angle)), s * 0.1f, c, 12);
        }
        list.AddCircleFilled(p(0, 0), s * 0.34f, c, 32);
        // The hole is a disc in the background colour, so it shows as a hole only if that colour
        // matches what lies behind.
        list.AddCircleFilled(p(0, 0), s * 0.13f, packed(background), 24);
    } else if (name == "power") {
        // The arc goes clockwise from 0.6 radians after the top to 0.6 before it, which leaves the
        // gap for the upright stroke.
        list.PathArcTo(p(0, 0.04f), s * 0.32f, -kPi / 2 + 0.6f, 3 * kPi / 2 - 0.6f, 24);
        list.PathStroke(c, 0, t);
        list.AddLine(p(0, -0.42f), p(0, -0.02f), c, t);
    } else if (name == "star") {
        ImVec2 points[10];
        // Even points are the tips and odd ones the notches, 36 degrees apart, with the first tip
        // straight up.
        for (int i = 0; i < 10; ++i) {
            const float radius = (i % 2 == 0 ? 0.5f : 0.2f) * s;
            const float angle = -kPi / 2 + static_cast<float>(i) * kPi / 5;
            points[i] = at(x + radius * std::cos(angle), y + radius * std::sin(angle));
        }
        // Five convex kites make the star.
        for (int i = 0; i < 10; i += 2) {
            // Centre, notch before, tip, notch after. For i = 0 the notch before is point 9, hence
            // the wrap. The star as a whole is not convex, so it cannot be filled in one call.
            const ImVec2 kite[] = {at(x, y), points[(i + 9) % 10], points[i], points[i + 1]};
            list.AddConvexPolyFilled(kite, 4, c);
        }
        // A clear background means no edge is wanted.
        if (background.a > 0) {
            list.AddPolyline(points, 10, packed(background), ImDrawFlags_Closed, std::max(1.0f, s * 0.03f));
        }
    } else if (name == "lock") {
        // From the left over the top to the right; two short lines then carry the bow down into
        // the body.
        list.PathArcTo(p(0, -0.12f), s * 0.22f, kPi, 2 * kPi, 16);
        list.PathStroke(c, 0, s * 0.09f);
        list.AddLine(p(-0.22f, -0.12f), p(-0.22f, 0.02f), c, s * 0.09f);
        list.AddLine(p(0.22f, -0.12f), p(0.22f, 0.02f), c, s * 0.09f);
        list.AddRectFilled(p(-0.34f, 0), p(0.34f, 0.46f), c, s * 0.06f);
        // The keyhole is a darker shade of the icon's own colour, so the lock does not depend on
        // the background.
        list.AddCircleFilled(p(0, 0.2f), s * 0.07f, packed(darker(colour, 0.35f)), 12);
    } else if (name == "coin") {
        list.AddCircleFilled(p(0, 0), s * 0.48f, packed(darker(colour, 0.78f)), 32);
        list.AddCircleFilled(p(0, 0), s * 0.38f, c, 32);
        list.AddRectFilled(p(-0.06f, -0.22f), p(0.06f, 0.22f), packed(darker(colour, 0.7f)), s * 0.03f);
    } else if (name == "grenade") {
        list.AddCircleFilled(p(0, 0.08f), s * 0.34f, c, 24);
        list.AddRectFilled(p(-0.12f, -0.38f), p(0.12f, -0.22f), packed(darker(colour, 0.7f)));
        list.AddCircle(p(0.22f, -0.34f), s * 0.1f, c, 12, t * 0.6f);
        list.AddLine(p(-0.3f, 0.08f), p(0.3f, 0.08f), packed(darker(colour, 0.6f)), t * 0.5f);
    } else if (name == "health") {
        list.AddRectFilled(p(-0.44f, -0.36f), p(0.44f, 0.4f), c, s * 0.08f);
        // The cross stays red whatever the look's colour; only its alpha follows, so it fades with
        // the rest.
        const ImU32 red = IM_COL32(214, 40, 40, static_cast<int>(std::clamp(colour.a, 0.0f, 1.0f) * 255));
        list.AddRectFilled(p(-0.09f, -0.26f), p(0.09f, 0.3f), red);
        list.AddRectFilled(p(-0.28f, -0.07f), p(0.28f, 0.11f), red);
    } else if (name == "gun") {
        const ImVec2 stock[] = {p(-0.5f, -0.05f), p(-0.28f, -0.08f), p(-0.28f, 0.06f), p(-0.5f, 0.12f)};
        list.AddConvexPolyFilled(stock, 4, c);
        list.AddRectFilled(p(-0.3f, -0.1f), p(0.18f, 0.04f), c);
        list.AddRectFilled(p(0.16f, -0.07f), p(0.5f, -0.03f), c);
        list.AddRectFilled(p(-0.04f, 0.03f), p(0.06f, 0.22f), c);
        const ImVec2 grip[] = {p(-0.2f, 0.03f), p(-0.12f, 0.03f), p(-0.15f, 0.18f), p(-0.23f, 0.18f)};
        list.AddConvexPolyFilled(grip, 4, c);
    } else if (name == "grid") {
        // Four squares 0.3 wide, from -0.36 to -0.06 and from 0.06 to 0.36, with a gap of 0.12
        // between them.
        for (const float gx : {-0.36f, 0.06f}) {
            for (const float gy : {-0.36f, 0.06f}) {
                list.AddRectFilled(p(gx, gy), p(gx + 0.3f, gy + 0.3f), c, s * 0.05f);
            }
        }
    } else if (name == "shield") {
        const ImVec2 points[] = {p(-0.34f, -0.36f), p(0.34f, -0.36f), p(0.3f, 0.1f), p(0, 0.42f),
                                 p(-0.3f, 0.1f)};
        list.AddConvexPolyFilled(points, 5, c);
    } else if (name == "share") {
        list.AddLine(p(-0.26f, 0), p(0.26f, -0.28f), c, t * 0.8f);
        list.AddLine(p(-0.26f, 0), p(0.26f, 0.28f), c, t * 0.8f);
        for (const ImVec2 dot : {p(-0.26f, 0), p(0.26f, -0.28f), p(0.26f, 0.28f)}) {
            list.AddCircleFilled(dot, s * 0.12f, c, 16);
        }
    } else if (name == "chat") {
        list.AddRectFilled(p(-0.42f, -0.34f), p(0.42f, 0.2f), c, s * 0.1f);
        list.AddTriangleFilled(p(-0.2f, 0.18f), p(0.02f, 0.18f), p(-0.26f, 0.42f), c);
    } else if (name == "globe") {
        list.AddCircle(p(0, 0), s * 0.4f, c, 32, t * 0.7f);
        list.AddLine(p(-0.4f, 0), p(0.4f, 0), c, t * 0.6f);
        list.AddLine(p(0, -0.4f), p(0, 0.4f), c, t * 0.6f);
        list.AddLine(p(-0.34f, -0.2f), p(0.34f, -0.2f), c, t * 0.5f);
        list.AddLine(p(-0.34f, 0.2f), p(0.34f, 0.2f), c, t * 0.5f);
    } else if (name == "gift") {
        list.AddRectFilled(p(-0.38f, -0.1f), p(0.38f, 0.42f), c, s * 0.04f);
        list.AddRectFilled(p(-0.44f, -0.26f), p(0.44f, -0.08f), c, s * 0.04f);
        // The ribbon is a strip in the background colour over both box and lid, so it must come
        // after them.
        list.AddRectFilled(p(-0.06f, -0.26f), p(0.06f, 0.42f), packed(background));
        list.AddCircle(p(-0.14f, -0.34f), s * 0.1f, c, 12, t * 0.6f);
        list.AddCircle(p(0.14f, -0.34f), s * 0.1f, c, 12, t * 0.6f);
    } else if (name == "wheel") {
        list.AddCircle(p(0, 0), s * 0.4f, c, 32, t * 0.8f);
        // Each line crosses the whole wheel, so four of them make eight spokes.
        for (int spoke = 0; spoke < 4; ++spoke) {
            const float angle = static_cast<float>(spoke) * kPi / 4;
            list.AddLine(p(0.4f * std::cos(angle), 0.4f * std::sin(angle)),
                         p(-0.4f * std::cos(angle), -0.4f * std::sin(angle)), c, t * 0.5f);
        }
        list.AddCircleFilled(p(0, 0), s * 0.08f, c, 12);
    } else if (name == "cart") {
        const ImVec2 basket[] = {p(-0.4f, -0.26f), p(0.42f, -0.26f), p(0.3f, 0.14f), p(-0.28f, 0.14f)};
        list.AddConvexPolyFilled(basket, 4, c);
        list.AddCircleFilled(p(-0.2f, 0.32f), s * 0.08f, c, 12);
        list.AddCircleFilled(p(0.22f, 0.32f), s * 0.08f, c, 12);
    } else if (name == "home") {
        list.AddTriangleFilled(p(-0.44f, -0.02f), p(0, -0.42f), p(0.44f, -0.02f), c);
        list.AddRectFilled(p(-0.3f, -0.04f), p(0.3f, 0.4f), c);
        list.AddRectFilled(p(-0.08f, 0.14f), p(0.08f, 0.4f), packed(background));
    } else if (name == "replay") {
        // The arc stops short of a full turn at the top, where the arrowhead fills the gap.
        list.PathArcTo(p(0, 0.02f), s * 0.32f, -kPi / 2 + 0.3f, 3 * kPi / 2 - 0.5f, 24);
        list.PathStroke(c, 0, t);
        list.AddTriangleFilled(p(-0.02f, -0.48f), p(0.24f, -0.3f), p(-0.02f, -0.14f), c);
    } else if (name == "video") {
        list.AddRectFilled(p(-0.44f, -0.3f), p(0.2f, 0.3f), c, s * 0.06f);
        list.AddTriangleFilled(p(0.2f, 0), p(0.46f, -0.24f), p(0.46f, 0.24f), c);
    } else if (name == "more") {
        for (const float dx : {-0.28f, 0.0f, 0.28f}) {
            list.AddCircleFilled(p(dx, 0), s * 0.09f, c, 12);
        }
    } else if (name == "spinner") {
        // Three quarters of a ring. Nothing here depends on time, so any spinning has to come from
        // the widget's own rotation.
        list.PathArcTo(p(0, 0), s * 0.4f, 0, kPi * 1.5f, 32);
        list.PathStroke(c, 0, t * 1.2f);
    } else if (name == "heart") {
        list.AddCircleFilled(p(-0.18f, -0.12f), s * 0.22f, c, 20);
        list.AddCircleFilled(p(0.18f, -0.12f), s * 0.22f, c, 20);
        list.AddTriangleFilled(p(-0.39f, -0.04f), p(0.39f, -0.04f), p(0, 0.42f), c);
    } else if (name == "scope") {
        list.AddCircle(p(0, 0), s * 0.36f, c, 32, t * 0.7f);
        list.AddLine(p(-0.46f, 0), p(0.46f, 0), c, t * 0.5f);
        list.AddLine(p(0, -0.46f), p(0, 0.46f), c, t * 0.5f);
    } else if (name == "heli") {
        list.AddCircleFilled(p(-0.06f, 0.06f), s * 0.22f, c, 20);
        list.AddRectFilled(p(0.1f, 0.02f), p(0.46f, 0.1f), c);
        list.AddLine(p(-0.46f, -0.22f), p(0.34f, -0.22f), c, t * 0.6f);
        list.AddLine(p(-0.06f, -0.22f), p(-0.06f, -0.12f), c, t * 0.6f);
    } else {
        // An icon name this code does not draw: a dot, so the mistake shows.
        list.AddCircleFilled(p(0, 0), s * 0.2f, c, 12);
    }
}

// Picks the smallest font that is at least the wanted size, or the largest there is when none
// reaches it. With fonts of 16, 24 and 48, a size of 20 gives 24 and a size of 60 gives 48.
ImFont* UiRenderer::bakedFor(ImFont& font, float size) {
    // Glyphs drawn at the size they were baked at, or a little shrunk, stay sharp; stretched they blur.
    ImFont* best = &font;
    if (font.ContainerAtlas == nullptr) {
        return best;
    }
    // Fonts are compared by size alone, so the atlas should hold one typeface in several sizes;
    // with a second one, text could change its face as it changes size.
    for (ImFont* candidate : font.ContainerAtlas->Fonts) {
        const bool fits = candidate->FontSize >= size;
        const bool bestFits = best->FontSize >= size;
        if ((fits && (!bestFits || candidate->FontSize < best->FontSize)) ||
            (!fits && !bestFits && candidate->FontSize > best->FontSize)) {
            best = candidate;
        }
    }
    return best;
}

// Fits the text to the box by shrinking: first until the longest word fits the width, then until
// the wrapped lines fit the height. Lines are kept as ranges within the text and drawn from top to
// bottom, centred or from the left.
void UiRenderer::drawText(const std::string& text, const Box& box, Color colour, bool centred) {
    ImFont* font = frameFont_;
    // A box of a pixel or less is refused too, since the size is derived from the box and the
    // wrapping needs some width.
    if (font == nullptr || colour.a <= 0.002f || box.width() <= 1 || box.height() <= 1) {
        return;
    }
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const int paragraphs = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    // Leaves 3 percent free on either side, the same margin that left-aligned lines start at.
    const float width = box.width() * 0.94f;
    // One paragraph in a box 100 high starts at 62; two start at 40, as each gets 80 percent of
    // its half.
    float size = std::min(box.height() * 0.62f, box.height() / static_cast<float>(paragraphs) * 0.8f);
    // No word is broken: the size shrinks until the longest fits the width.
    float widest = 0;
    for (const char* word = begin; word < end;) {
        const char* wordEnd = std::find_if(word, end, [](char c) { return c == ' ' || c == '\n'; });
        widest = std::max(widest, font->CalcTextSizeA(size, FLT_MAX, 0, word, wordEnd).x);
        word = wordEnd + 1;
    }
    if (widest > width) {
        // Text width grows in step with the size, so one scaling is enough: a word 120 wide in a
        // width of 94 takes the size down to about 78 percent.
        size *= width / widest;
    }

    // Lines after wrapping at this size; the size shrinks until they all fit the box.
    struct Line {
        const char* from;
        const char* to;
    };
    std::vector<Line> lines;
    auto wrap = [&](float fontSize) {
        lines.clear();
        // The wrapping call takes a scale against the size the font was baked at, not a size in
        // pixels.
        const float scale = fontSize / font->FontSize;
        const char* from = begin;
        // Running up to and including the end gives a line to the empty paragraph after a last
        // line break: "a\n" makes two lines.
        while (from <= end) {
            const char* paragraphEnd = std::find(from, end, '\n');
            const char* cursor = from;
            // The body runs at least once, so an empty paragraph still takes up a line.
            do {
                const char* breakAt = font->CalcWordWrapPositionA(scale, cursor, paragraphEnd, width);
                // When not even one character fits, one byte is taken anyway; without this step
                // the loop would not move on.
                if (breakAt == cursor) {
                    breakAt = std::min(paragraphEnd, cursor + 1);
                }
                lines.push_back({cursor, breakAt});
                cursor = breakAt;
                // Blanks at a break are dropped, so the next line does not start indented.
                while (cursor < paragraphEnd && *cursor == ' ') {
                    ++cursor;
                }
            } while (cursor < paragraphEnd);
            from = paragraphEnd + 1;
        }
    };
    for (;;) {
        wrap(size);
        // Wrapped again at each size, as smaller text may need fewer lines. Three lines at size 14
        // need about 47 pixels; in a box of 40 the size drops to 12.6 and then 11.3, where they
        // fit. At 6 or below it stops, and the text may then run over the box.
        if (static_cast<float>(lines.size()) * size * 1.12f <= box.height() || size <= 6) {
            break;
        }
        size *= 0.9f;
    }
    const float lineHeight = size * 1.12f;
    // Centres the block of lines; the second term puts half of the spare line spacing above the
    // text.
    float y = box.cy() - static_cast<float>(lines.size()) * lineHeight * 0.5f + (lineHeight - size) * 0.5f;
    const ImU32 c = packed(colour);
    // Chosen once the size is final. Line widths are measured again with this font, because its
    // glyphs may differ slightly in width from those used for wrapping.
    ImFont* const sharp = bakedFor(*font, size);
    for (const Line& line : lines) {
        // An empty line draws nothing but still moves y down.
        if (line.to > line.from) {
            const float lineWidth = sharp->CalcTextSizeA(size, FLT_MAX, 0, line.from, line.to).x;
            const float x = centred ? box.cx() - lineWidth * 0.5f : box.x0 + box.width() * 0.03f;
            list_->AddText(sharp, size, at(x, y), c, line.from, line.to);
            ++stats_.primitives;
        }
        y += lineHeight;
    }
}

// Draws the dial, the player's arrow and one dot per marker. The dots come from an enabled Radar
// in the scene if there is one, or else from the markers' own positions; the two sources are not
// mixed.
void UiRenderer::drawRadar(const UiLook& look, const Box& box, Color colour) {
    ImDrawList& list = *list_;
    const float radius = box.side() * 0.5f;
    const ImVec2 centre = at(box.cx(), box.cy());
    list.AddCircleFilled(centre, radius, packed(colour), 48);
    // A look without an outline colour gets pale green lines. Either way they fade with the dial.
    const ImU32 lines =
        packed(withAlpha(look.outline.a > 0 ? look.outline : Color{0.6f, 1, 0.6f, 0.6f}, colour.a));
    list.AddCircle(centre, radius, lines, 48, std::max(1.5f, radius * 0.03f));
    list.AddCircle(centre, radius * 0.5f, lines, 32, 1);
    list.AddLine(at(centre.x - radius, centre.y), at(centre.x + radius, centre.y), lines, 1);
    list.AddLine(at(centre.x, centre.y - radius), at(centre.x, centre.y + radius), lines, 1);
    // The disc, two circles and two lines of the cross.
    stats_.primitives += 5;
    // The player at the middle, facing up; each marker where it lies from the player, at the edge when out of
    // range.
    list.AddTriangleFilled(
        at(centre.x, centre.y - radius * 0.1f), at(centre.x + radius * 0.07f, centre.y + radius * 0.07f),
        at(centre.x - radius * 0.07f, centre.y + radius * 0.07f), IM_COL32(255, 255, 255, 230));
    ++stats_.primitives;
    // Takes a position in parts of the range, to the right of and ahead of the player, so 1 is the
    // edge of the dial.
    auto blip = [&](float across, float ahead, const std::string& icon) {
        const float distance = std::hypot(across, ahead);
        if (!std::isfinite(distance)) {
            return;
        }
        // Pulls a far marker in along its own direction: (0.9, 1.2) is 1.5 away and becomes
        // (0.552, 0.736), which is 0.92 away. The margin keeps most of the dot on the dial.
        if (distance > 0.92f) {
            across *= 0.92f / distance;
            ahead *= 0.92f / distance;
        }
        // Asks the table directly, not through lookOf, so an icon with no look becomes a red dot
        // without a line in the log.
        const UiLook* markerLook = icon.empty() ? nullptr : looks_.find(icon);
        const Color markerColour = markerLook != nullptr ? markerLook->color : Color{1, 0.25f, 0.2f, 1};
        list.AddCircleFilled(at(centre.x + across * radius, centre.y - ahead * radius),
                             std::max(3.0f, radius * 0.07f), packed(withAlpha(markerColour, colour.a)), 12);
        ++stats_.primitives;
    };
    // The radar kit's read-out where the scene has one; otherwise every active marker, placed here.
    if (const Radar* radar = Runtime::world().findObjectOfType<Radar>();
        radar != nullptr && radar->enabled()) {
        // A range of zero would divide by zero below; the dial then stays empty, and the markers
        // are not placed by the other way either.
        if (radar->range > 0) {
            for (const RadarBlip& found : radar->readOut()) {
                blip(found.relative.x / radar->range, found.relative.z / radar->range, found.icon);
            }
        }
        return;
    }
    GameObject* player = Runtime::world().findWithTag("Player");
    // Written as a negation so that a NaN range is turned away as well.
    if (player == nullptr || !(look.range > 0)) {
        return;
    }
    const Vector3 from = player->transform().position();
    const Vector3 forward = player->transform().forward();
    const Vector3 right = player->transform().right();
    for (const RadarMarker* marker : Runtime::world().findObjectsOfType<RadarMarker>()) {
        // The player's own marker would sit under the arrow at the centre, so it is left out.
        if (!marker->markerActive || !marker->enabled() || &marker->gameObject() == player) {
            continue;
        }
        const Vector3 to = marker->gameObject().transform().position();
        // Height is ignored. The offset is measured along the player's right and forward, so the
        // dial turns with the player: with right along +x and a range of 150, a marker 75 away on
        // +x lands at 0.5 across and 0 ahead.
        const float dx = to.x - from.x;
        const float dz = to.z - from.z;
        blip((dx * right.x + dz * right.z) / look.range, (dx * forward.x + dz * forward.z) / look.range,
             marker->icon);
    }
}

// Called with each widget in turn and once with null. A call draws only the controls tied to that
// widget, or with null those tied to none.
void UiRenderer::drawTouchControls(const TouchControls& controls, const GameObject* shownBy) {
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    for (const TouchControl& control : controls.controls) {
        // Positions are parts of the screen: x = 0.8 and width 0.1 on a screen 1280 wide run from
        // pixel 1024 to 1152.
        const Box box{control.x * w, control.y * h, (control.x + control.width) * w,
                      (control.y + control.height) * h};
        if (!(box.width() > 0) || !(box.height() > 0) || control.kind == TouchControlKind::LookArea) {
            // The look area is the open screen: nothing to see.
            continue;
        }
        // A control shown by a widget of its own is drawn by that widget; only what moves is added here.
        const GameObject* widget = control.object.get();
        if (widget != shownBy || (widget != nullptr && !widget->activeInHierarchy())) {
            continue;
        }
        // The look matters only to a control without a widget; one without a sprite either gets a
        // faint white disc.
        const UiLook* look = widget != nullptr || control.sprite.empty() ? nullptr : &lookOf(control.sprite);
        const Color base = look != nullptr ? look->color : Color{1, 1, 1, 0.22f};
        const float radius = box.side() * 0.5f;
        const ImVec2 centre = at(box.cx(), box.cy());
        if (control.kind == TouchControlKind::Joystick) {
            if (widget == nullptr) {
                list_->AddCircleFilled(centre, radius, packed(base), 40);
                list_->AddCircle(centre, radius, packed(Color{1, 1, 1, 0.5f}), 40, 2);
                stats_.primitives += 2;
            }
            // The stick is read by name, as the control's name with " X" or " Y" added, so these
            // names must match those the touch kit uses. Clamping keeps the knob from leaving its
            // place on a larger value.
            const float x = std::clamp(TouchControls::getAxis(control.name + " X"), -1.0f, 1.0f);
            const float y = std::clamp(TouchControls::getAxis(control.name + " Y"), -1.0f, 1.0f);
            // At full tilt along one axis the knob moves half the radius: for a radius of 60 that
            // is 30, and with its own 25.2 it stays inside the ring.
            list_->AddCircleFilled(at(centre.x + x * radius * 0.5f, centre.y - y * radius * 0.5f),
                                   radius * 0.42f, packed(Color{1, 1, 1, 0.55f}), 32);
            ++stats_.primitives;
            continue;
        }
        const bool held = TouchControls::getButton(control.name);
        if (widget != nullptr) {
            // The widget has drawn itself already, so a held button just gets a light disc over
            // it.
            if (held) {
                list_->AddCircleFilled(centre, radius, packed(Color{1, 1, 1, 0.3f}), 32);
                ++stats_.primitives;
            }
            continue;
        }
        const Color colour = held ? darker(base, 0.7f) : base;
        if (look != nullptr) {
            // The box comes from the screen and not from a canvas, so the unit is 1 and an
            // outline's width is in pixels.
            drawShape(*look, box, 1, colour, colour.a);
            if (!look->icon.empty()) {
                drawIcon(look->icon,
                         Box{box.cx() - radius * 0.6f, box.cy() - radius * 0.6f, box.cx() + radius * 0.6f,
                             box.cy() + radius * 0.6f},
                         look->iconColor, colour);
            }
        } else {
            list_->AddCircleFilled(centre, radius, packed(colour), 32);
            ++stats_.primitives;
        }
        // The control's name is shown when its look offers neither icon nor label. A look with
        // just an icon gets no text.
        if (look == nullptr || (look->icon.empty() && look->label.empty())) {
            drawText(control.name, box, Color{1, 1, 1, 0.9f});
        } else if (!look->label.empty()) {
            drawText(look->label, box, look->labelColor);
        }
    }
}

// Draws the closed widget: a background if it has no picture, the arrow and the chosen option. The
// open rows are drawn later, by drawOpenList.
void UiRenderer::drawDropdown(const GameObject& object, const Box& box, float unit, Color tint) {
    const Dropdown* dropdown = object.getComponent<Dropdown>();
    const Image* image = object.getComponent<Image>();
    if (image == nullptr || !image->enabled()) {
        // Looked up directly, so a missing "dropdown" look is not logged and the dark rounded box
        // stands in.
        const UiLook* look = looks_.find("dropdown");
        UiLook plain;
        plain.shape = UiLook::Shape::Rounded;
        plain.color = {0.16f, 0.2f, 0.24f, 0.95f};
        drawShape(look != nullptr ? *look : plain, box, unit,
                  times(look != nullptr ? look->color : plain.color, tint), true);
    }
    const float arrow = box.height() * 0.22f;
    const float ax = box.x1 - box.height() * 0.5f;
    list_->AddTriangleFilled(at(ax - arrow, box.cy() - arrow * 0.5f), at(ax + arrow, box.cy() - arrow * 0.5f),
                             at(ax, box.cy() + arrow * 0.6f), packed(times(Color{1, 1, 1, 0.9f}, tint)));
    ++stats_.primitives;
    const int value = dropdown->value();
    // With no options, or a value outside the list, the text is left out and the rest is still
    // drawn.
    if (value >= 0 && static_cast<std::size_t>(value) < dropdown->options.size()) {
        // The right end, as wide as the box is high, is kept free for the arrow: in a box 300 by
        // 40 the text has the space from 8 to 260.
        drawText(dropdown->options[static_cast<std::size_t>(value)],
                 Box{box.x0 + box.height() * 0.2f, box.y0, box.x1 - box.height(), box.y1},
                 times(Color{1, 1, 1, 1}, tint), false);
    }
}

// Shows the state in one of two ways, depending on whether the object has an enabled picture, so
// that a picture is not covered by a check box.
void UiRenderer::drawToggle(const GameObject& object, const Box& box, float /*unit*/, Color tint) {
    const Toggle* toggle = object.getComponent<Toggle>();
    if (const Image* image = object.getComponent<Image>(); image != nullptr && image->enabled()) {
        // A toggle with a picture of its own shows its state as a light in its corner.
        const float radius = box.side() * 0.14f;
        list_->AddCircleFilled(
            at(box.x1 - radius * 1.4f, box.y0 + radius * 1.4f), radius,
            packed(times(toggle->isOn() ? Color{0.45f, 0.95f, 0.4f, 1} : Color{0.4f, 0.4f, 0.4f, 1}, tint)),
            16);
        ++stats_.primitives;
        return;
    }
    // Otherwise a check box at the left end of the widget.
    const float side = box.height() * 0.6f;
    // In a widget 50 high the box is 30 wide and starts 10 from the left edge.
    const Box check{box.x0 + box.height() * 0.2f, box.cy() - side / 2, box.x0 + box.height() * 0.2f + side,
                    box.cy() + side / 2};
    list_->AddRectFilled(at(check.x0, check.y0), at(check.x1, check.y1),
                         packed(times(Color{0.1f, 0.12f, 0.14f, 0.9f}, tint)), side * 0.15f);
    list_->AddRect(at(check.x0, check.y0), at(check.x1, check.y1), packed(times(Color{1, 1, 1, 0.9f}, tint)),
                   side * 0.15f, 0, std::max(1.5f, side * 0.08f));
    stats_.primitives += 2;
    if (toggle->isOn()) {
        // The check mark is a plain stroke that does not use the background, so a clear one is
        // passed.
        drawIcon("check", check, times(Color{0.45f, 0.95f, 0.4f, 1}, tint), Color{0, 0, 0, 0});
    }
}

// Draws the rows of the dropdown that the event system has open, if there is one. They are placed
// from a fresh placement of its object, as the node loop is over by now, and no widget's clip
// applies to them.
void UiRenderer::drawOpenList() {
    const EventSystem* events = EventSystem::current();
    const Dropdown* dropdown = events != nullptr ? events->openDropdown() : nullptr;
    UiPlacement placement;
    if (dropdown == nullptr || !UiLayout::placementOf(dropdown->gameObject(), width_, height_, placement) ||
        !placement.finite()) {
        return;
    }
    const int count = static_cast<int>(dropdown->options.size());
    for (int index = 0; index < count; ++index) {
        // The place of a row comes from the event system, so a change to the row layout belongs
        // there and not here.
        const UiPlacement row = EventSystem::optionPlacement(placement, index, count, height_);
        const auto corners = row.corners();
        // Two opposite corners are enough, and taking the smaller and larger values makes their
        // order irrelevant. Rows are drawn upright even if the dropdown is turned.
        const Box box{std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                      std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y)};
        // An index outside the list matches no row, so then none is highlighted.
        const bool chosen = index == dropdown->value();
        list_->AddRectFilled(at(box.x0, box.y0), at(box.x1, box.y1),
                             chosen ? IM_COL32(196, 140, 40, 245) : IM_COL32(34, 42, 50, 245));
        list_->AddRect(at(box.x0, box.y0), at(box.x1, box.y1), IM_COL32(255, 255, 255, 60));
        stats_.primitives += 2;
        drawText(dropdown->options[static_cast<std::size_t>(index)], box, Color{1, 1, 1, 1}, false);
    }
}

}  // namespace platform
