/*
 * Plays one pooled floating number from placement to return. Init_UI places it and calls SetInfo,
 * which fills the label for the type and starts PlayAnim; chained tween completions then lead to
 * Stop, which resets the look, and on to Remove, which tells the owner and gives the item back to
 * NumItemManager. SetInfo stores _type before anything animates, because the later steps use it to
 * pick their widgets. Remove and OnDestroy both kill the tweens, whose callbacks capture this.
 */
#include "ui/battle/numbers/NumItem.h"

#include <cmath>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/numbers/NumItemManager.h"

namespace naval {

namespace {

void SetAlpha(Graphic* g, float a) {
    if (g == nullptr) return;
    Color c = g->color();
    c.a = a;
    g->SetColor(c);
}

// Adds only the plus: 120 gives "+120", while -50 already carries its sign and gives "-50".
std::string Signed(int value) {
    return (value > 0 ? "+" : "") + std::to_string(value);
}

}  // namespace

bool NumItem::Init_UI(int value, Transform* parent, Vector3 offset, bool /*detach*/, NumType type) {
    // Zero has nothing to show, so the item leaves through Remove before its parent or text
    // change. After false the caller must not go on using it: it has been returned or destroyed.
    if (value == 0) {
        Remove();
        return false;
    }
    transform()->SetParent(parent, false);
    transform()->SetLocalPosition(offset);
    transform()->SetLocalScale(Vector3::one());
    SetInfo(value, type);
    return true;
}

void NumItem::SetInfo(int value, NumType type) {
    _type = type;
    switch (type) {
        case NumType::Gold:
            if (Coin != nullptr) {
                Coin->SetColor(Color::white());
                Coin->SetEnabled(true);
            }
            if (CoinText != nullptr) CoinText->SetText(Signed(value));
            break;
        // Damage arrives negative and shows without its sign: -350 reads 350.
        case NumType::Dmg:
            // -INT_MIN does not exist: the largest damage shows in its place.
            if (DmgText != nullptr) DmgText->SetText(std::to_string(value == INT32_MIN ? INT32_MAX : -value));
            break;
        case NumType::Hp:
            if (ShowText != nullptr) ShowText->SetText(Signed(value));
            break;
        case NumType::None:
            break;
    }
    PlayAnim();
}

void NumItem::PlayAnim() {
    // Old tweens go first, so a second SetInfo cannot leave two chains driving one item.
    KillTweens();
    switch (_type) {
        case NumType::Hp:
        case NumType::Gold: {
            // The end is relative to the current local position: from y 40 the number climbs to
            // 120 in 0.5 s, then Alpha fades it for another 0.5 s.
            const Vector3 end = transform()->localPosition() + Vector3{0.0f, kRise, 0.0f};
            tw_move = Tweens::LocalMove(transform(), end, moveTime).SetEase(Ease::Linear).SetTarget(this);
            tw_move.OnComplete([this] { Alpha(); });
            break;
        }
        case NumType::Dmg: {
            Text* label = DmgText;
            auto fontSize = [label](float v) {
                if (label != nullptr) label->SetFontSize(static_cast<int>(std::lround(v)));
            };
            // Set at once, because a reused label still has the size 35 its last pulse ended on.
            fontSize(20.0f);
            // Each stage stores the next one in pulse_: 0.15 s growing to 50, 0.15 s shrinking to
            // 35 and 0.3 s held, so Stop comes after about 0.6 s. One handle is thus enough for
            // KillTweens to cut the chain at whichever stage it has reached.
            pulse_ = Tweens::Value(20.0f, 50.0f, fontSize, 0.15f).SetTarget(this);
            pulse_.OnComplete([this, fontSize] {
                pulse_ = Tweens::Value(50.0f, 35.0f, fontSize, 0.15f).SetTarget(this);
                pulse_.OnComplete([this] {
                    // The hold: a tween that changes nothing, so it runs on the same clock as the pulse.
                    pulse_ = Tweens::Value(
                                 0.0f, 1.0f, [](float) {}, 0.3f)
                                 .SetTarget(this);
                    pulse_.OnComplete([this] { Stop(); });
                });
            });
            break;
        }
        case NumType::None:
            break;
    }
}

void NumItem::Alpha() {
    tw_alpha = Tweens::Value(
                   1.0f, 0.0f,
                   [this](float a) {
                       switch (_type) {
                           case NumType::Gold:
                               SetAlpha(Coin, a);
                               SetAlpha(CoinText, a);
                               break;
                           case NumType::Dmg:
                               SetAlpha(DmgText, a);
                               break;
                           case NumType::Hp:
                               SetAlpha(ShowText, a);
                               break;
                           case NumType::None:
                               break;
                       }
                   },
                   changeTime)
                   .SetTarget(this);
    tw_alpha.OnComplete([this] { Stop(); });
}

void NumItem::Stop() {
    switch (_type) {
        case NumType::Gold:
            if (CoinText != nullptr) CoinText->SetText("");
            if (Coin != nullptr) Coin->SetEnabled(false);
            // A fade ends at alpha 0 and the item is reused, so without this reset the next
            // number's text would be invisible.
            SetAlpha(Coin, 1.0f);
            SetAlpha(CoinText, 1.0f);
            break;
        case NumType::Dmg:
            if (DmgText != nullptr) DmgText->SetText("");
            SetAlpha(DmgText, 1.0f);
            break;
        case NumType::Hp:
            if (ShowText != nullptr) ShowText->SetText("");
            SetAlpha(ShowText, 1.0f);
            break;
        case NumType::None:
            break;
    }
    Remove();
}

void NumItem::Remove() {
    KillTweens();
    // _topUi is cleared before the call, so an owner that calls Remove again, or a later
    // OnDestroy, does not cause a second notice.
    if (_topUi != nullptr) {
        INumItemOwner* owner = _topUi;
        _topUi = nullptr;
        owner->RemoveNumItem(this);
    }
    if (NumItemManager* manager = NumItemManager::Instance())
        manager->RemoveItem(this);
    else
        Object::Destroy(gameObject());
}

void NumItem::ViewState(bool show) {
    if (obj != nullptr) obj->SetActive(show);
}

void NumItem::KillTweens() {
    // Killed without completing: a completion would chain the next step.
    for (Tweener* t : {&tw_move, &tw_alpha, &pulse_}) {
        if (t->IsActive()) t->Kill(false);
        *t = Tweener();
    }
}

void NumItem::OnDestroy() {
    KillTweens();
    if (_topUi != nullptr) {
        INumItemOwner* owner = _topUi;
        _topUi = nullptr;
        owner->RemoveNumItem(this);
    }
    // A destroyed item must not be handed out again, so it is struck from the pool instead of
    // returned to it.
    if (NumItemManager* manager = NumItemManager::Instance()) manager->Forget(this);
}

void NumItem::RegisterType() {
    ComponentRegistry::Instance()
        .Register<NumItem>("NumItem")
        .Field("obj", &NumItem::obj)
        .Field("ShowText", &NumItem::ShowText)
        .Field("Coin", &NumItem::Coin)
        .Field("CoinText", &NumItem::CoinText)
        .Field("DmgText", &NumItem::DmgText);
}

}  // namespace naval
