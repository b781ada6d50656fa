#pragma once

#include <algorithm>

#include "platform/core/enum.h"

// The enumerations of the catalogue. Their numbers are stored, so members are only ever appended.
namespace snug {

// `All` is no kind of item: it asks a table for every kind.
SNUG_ENUM(ItemType, All = -1, Diamond, Coin, Food, Water, Toy, Clean, MedicineBox, Room, Bed,
          Toilet, Bath, Picture, Table, Clock, Animal, Fruit, MagicBox, Chest, Decor, Board, Gate,
          QuestItem, Service);

SNUG_ENUM(RareType, Common, Rare, Epic, Legend);

SNUG_ENUM(ToyType, Jump, Ball, Car, Doll, SpaceShip, Wheel, Robot, Slider, Spring, Dance, Swing,
          Circle, Fun, Seesaw, Carrier, Sprinkler, Flying, None);

SNUG_ENUM(PetType, Dog, Cat, Rabbit, Tortoise, Mouse, Parrot, Hamster, Boar, Penguin, ButterFly,
          Reindeer, Fantasy);

SNUG_ENUM(AchivementType, Do_Action, Buy_Item, Use_Item, Tap_Animal, Dissmiss_Animal, LevelUp,
          Minigame_Level, Eat, Drink, Play_MiniGame, Sick, Injured, Clean, CollectHeart,
          CollectFruit);

// A need, the action that serves it and the kind of item that serves it share one name.
SNUG_ENUM(ActionType, None, Mouse, Bed, Food, Water, Patrol, Toilet, Health, Happy, Hold, OnTable,
          Bath, Fall, Physic, Supprised, Stop, Toy, OnCall, OnGift, Tease, Teased, Love, Init);

SNUG_ENUM(AnimalType, Mouse, Fox, Eagle, Snake, Chicken, Bee);

SNUG_ENUM(HardType, Easy = 1, Medium, Hard);

// The order of a list of cards.
SNUG_ENUM(CardFilter, Type, Rarity, RarityReverse);

// A rarity as an index into a list of four. One that this version does not know counts as Legend.
constexpr size_t RarityIndex(RareType rareType) {
    return std::min(static_cast<size_t>(rareType), static_cast<size_t>(RareType::Legend));
}

// The kinds of which the house holds one at a time.
constexpr bool IsExclusive(ItemType type) {
    return type == ItemType::Room || type == ItemType::Board || type == ItemType::Gate;
}

}  // namespace snug
