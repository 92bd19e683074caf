/*
 * Drives OrderedDict through additions, replacements, removals and positional reads, and checks
 * that access by key and access by position tell the same story. Small fixed cases pin single
 * rules, such as where a re-added key lands and which error a refused call raises. The closing
 * random test changes a dictionary and a plain vector side by side, so an entry left at a stale
 * position shows up as a mismatch.
 */
#include "platform/ordered_dict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace velkoro {
namespace {

TEST(OrderedDict, KeepsInsertionOrderAndRefusesADuplicateKey) {
  OrderedDict<int, std::string> d;
  d.Add(3, "c");
  d.Add(1, "a");
  d.Set(2, "b");
  d.Set(3, "C");  // replaced in place
  EXPECT_EQ(d.Keys(), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(d.Items(), (std::vector<std::string>{"C", "a", "b"}));
  try {
    d.Add(1, "x");
    FAIL() << "Add of an existing key must fail";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), RaisedNumber(PlatformError::kKeyAlreadyExists));
  }
  // The refused Add must leave the old value behind, "a" and not "x".
  EXPECT_EQ(d.Item(1), "a");
}

TEST(OrderedDict, PositionsFollowRemovals) {
  OrderedDict<int, int> d;
  for (int i = 0; i < 100; ++i) d.Add(i, i * 10);
  for (int i = 0; i < 100; i += 2) EXPECT_TRUE(d.Remove(i));
  EXPECT_FALSE(d.Remove(0));
  ASSERT_EQ(d.Count(), 50u);
  // With the even keys gone, position p holds the odd key 2p + 1: p = 3 gives key 7 and value 70.
  for (size_t p = 0; p < d.Count(); ++p) {
    EXPECT_EQ(d.KeyAt(p), static_cast<int>(2 * p + 1));
    EXPECT_EQ(d.At(p).second, static_cast<int>(2 * p + 1) * 10);
  }
  d.Add(0, -1);  // re-added keys go to the end
  EXPECT_EQ(d.Last().first, 0);
  EXPECT_TRUE(d.Exists(99));
  EXPECT_FALSE(d.Exists(98));
}

TEST(OrderedDict, TheLastEntryFollowsRemovalsAtEitherEnd) {
  OrderedDict<int, int> d;
  for (int i = 0; i < 5; ++i) d.Add(i, i);
  d.Remove(4);
  d.Remove(3);
  EXPECT_EQ(d.Last().first, 2);
  // Removing the front shifts the positions but not the last entry: keys 1 and 2 remain, so
  // position 0 becomes 1.
  d.Remove(0);
  EXPECT_EQ(d.Last().first, 2);
  EXPECT_EQ(d.KeyAt(0), 1);
  d.Add(9, 9);
  EXPECT_EQ(d.Last().first, 9);
  EXPECT_EQ(d.Keys(), (std::vector<int>{1, 2, 9}));
}

TEST(OrderedDict, PositionOutOfRangeIsASubscriptError) {
  OrderedDict<int, int> d;
  try {
    d.KeyAt(0);
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), RaisedNumber(PlatformError::kSubscriptOutOfRange));
  }
}

TEST(OrderedDict, ManyRemovalsThenPositionalReadsStayConsistent) {
  OrderedDict<int, int> d;
  for (int i = 0; i < 10000; ++i) d.Add(i, i);
  for (int i = 0; i < 10000; ++i) {
    if (i % 3 != 0) d.Remove(i);
  }
  // Only multiples of three survive, so the expected key grows by 3 with each position.
  int expected = 0;
  for (size_t p = 0; p < d.Count(); ++p, expected += 3) ASSERT_EQ(d.KeyAt(p), expected);
  d.RemoveAll();
  EXPECT_TRUE(d.Empty());
}

// A positional read on a const dictionary moves no entry: what Find pointed at before stays put.
TEST(OrderedDict, AConstPositionalReadKeepsPointersFromFind) {
  OrderedDict<int, std::string> d;
  for (int i = 0; i < 8; ++i) d.Add(i, std::string(40, static_cast<char>('a' + i)));
  d.Remove(0);
  d.Remove(2);
  const OrderedDict<int, std::string>& view = d;
  const std::string* seven = view.Find(7);
  EXPECT_EQ(view.KeyAt(0), 1);
  // Keys 1, 3, 4, 5, 6 and 7 remain, which puts 7 at position 5 and the later 9 at position 6.
  EXPECT_EQ(view.KeyAt(5), 7);
  EXPECT_EQ(seven, view.Find(7));
  EXPECT_EQ(*seven, std::string(40, 'h'));
  d.Add(9, "j");  // a change is seen by the next positional read
  EXPECT_EQ(view.KeyAt(6), 9);
}

// Random additions, removals at the front, the back and in between, and positional reads in
// order and at random, against a plain vector of the keys in order.
TEST(OrderedDict, PositionsAgreeWithAPlainListUnderRandomChanges) {
  // The fixed seed makes a failing round repeatable with the same standard library.
  std::mt19937 random(20261224);
  for (int round = 0; round < 20; ++round) {
    OrderedDict<int, int> d;
    std::vector<int> model;
    int next_key = 0;
    for (int step = 0; step < 3000; ++step) {
      const int op = std::uniform_int_distribution<int>(0, 9)(random);
      // An empty model forces an addition, because the other branches draw from 0 to size() - 1,
      // which would wrap around for size 0.
      if (op < 3 || model.empty()) {
        // Keys count up and are not reused within a round, so Add never meets a duplicate.
        d.Add(next_key, -next_key);
        model.push_back(next_key++);
      } else if (op < 7) {
        const size_t at = op == 3 ? 0
                          : op == 4
                              ? model.size() - 1
                              : std::uniform_int_distribution<size_t>(0, model.size() - 1)(random);
        ASSERT_TRUE(d.Remove(model[at]));
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
      } else if (op < 9) {
        const size_t from = std::uniform_int_distribution<size_t>(0, model.size() - 1)(random);
        // The run stops at the end of the list: from 30 in a list of 50 it reads positions 30 to
        // 49.
        for (size_t p = from; p < std::min(model.size(), from + 40); ++p) {
          ASSERT_EQ(d.KeyAt(p), model[p]) << "round " << round << " step " << step;
        }
      } else {
        const size_t p = std::uniform_int_distribution<size_t>(0, model.size() - 1)(random);
        ASSERT_EQ(d.At(p).second, -model[p]);
      }
      ASSERT_EQ(d.Count(), model.size());
      if (!model.empty()) {
        ASSERT_EQ(d.Last().first, model.back());
      }
    }
    EXPECT_EQ(d.Keys(), model);
  }
}

}  // namespace
}  // namespace velkoro
