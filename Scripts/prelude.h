#pragma once
// What a game behaviour uses of the engine, by its short name: include this one header in a
// controller or tool and write `Ref<GameObject>`, `Sequence`, `wait(0.5f)`, `all(a, b)`,
// `tweens().moveTo(o, p, {.time = 0.5f, .ease = EaseType::easeOutBack})`.
// Only game code includes it; the engine itself keeps the platform:: names.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/effects.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/scenes.h"
#include "platform/sequence.h"
#include "platform/singleton.h"
#include "platform/tween.h"
#include "platform/ui.h"

// Objects and the behaviour base.
using platform::Behaviour;
using platform::Claim;
using platform::ClassBuilder;
using platform::GameObject;
using platform::List;
using platform::Ref;
using platform::Singleton;
// Values.
using platform::Color;
using platform::Sprite;
using platform::SoundClip;
using platform::Vec2;
using platform::Vec3;
// Components a controller holds.
using platform::Animator;
using platform::Button;
using platform::CanvasGroup;
using platform::Image;
using platform::ParticleEffect;
using platform::PhysicsBody;
using platform::RectTransform;
using platform::Slider;
using platform::SoundSource;
using platform::SpriteMask;
using platform::SpriteRenderer;
using platform::Text;
using platform::TriggerArea;
// Chains and tweens.
using platform::all;
using platform::call;
using platform::EaseType;
using platform::LoopType;
using platform::nextFrame;
using platform::Sequence;
using platform::TweenEnd;
using platform::TweenHandle;
using platform::TweenSetup;
using platform::wait;
