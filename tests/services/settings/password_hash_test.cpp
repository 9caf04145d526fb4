// Stored hashes are read strictly: only what hash_password writes, at a cost
// near its own, so that a planted hash cannot make a check take hours.
#include "services/settings/password_hash.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace vm {
namespace {

// A hash as hash_password writes it, with its cost part replaced.
std::string with_cost(const std::string& cost) {
    static const std::string written = hash_password_at("PASSER", kInteractiveCost);
    size_t after_cost = written.find('$', std::string("$argon2id$v=19$").size());
    return "$argon2id$v=19$" + cost + written.substr(after_cost);
}

// Written at a cost calibrated on this machine: at least half a second of
// processor time for one hash, which is what one guess costs a pupil too.
TEST(PasswordHash, WhatHashPasswordWritesTakesHalfASecondAndIsAcceptedWithItsCost) {
    MadeHash made = hash_password("PASSER");
    ASSERT_TRUE(is_password_hash(made.text)) << made.text;
    std::optional<HashCost> cost = argon2id_cost(made.text);
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->memory_kib, 262144u);
    EXPECT_GE(cost->passes, 3u);
    EXPECT_LE(cost->passes, kMostPasses);
    EXPECT_EQ(cost->lanes, 1u);
    EXPECT_TRUE(made.seconds >= kLeastHashSeconds || cost->passes == kMostPasses) << made.seconds;
    std::cout << "hash of " << cost->passes << " passes over 256 MiB: " << made.seconds << " s\n";
    EXPECT_TRUE(password_matches(made.text, "PASSER"));
    EXPECT_FALSE(password_matches(made.text, "PASSEN"));
}

TEST(PasswordHash, TheCostsWrittenBeforeAndUpToTheMostAreAccepted) {
    for (const char* cost : {"m=65536,t=2,p=1", "m=262144,t=32,p=1", "m=8,t=1,p=1", "m=19456,t=3,p=1"})
        EXPECT_TRUE(is_password_hash(with_cost(cost))) << cost;
}

TEST(PasswordHash, ADearerCostIsRefusedUnchecked) {
    for (const char* cost : {"m=262145,t=2,p=1", "m=65536,t=33,p=1", "m=65536,t=4000000000,p=1",
                             "m=4194304,t=2,p=1", "m=65536,t=2,p=2", "m=65536,t=0,p=1", "m=7,t=2,p=1",
                             "m=65536,t=2,p=0", "m=99999999999,t=2,p=1"})
        EXPECT_FALSE(is_password_hash(with_cost(cost))) << cost;
}

TEST(PasswordHash, AnythingButTheExactFormIsRefused) {
    std::string hash = hash_password_at("PASSER", kInteractiveCost);
    std::string salt_and_hash = hash.substr(hash.find("$", 20));  // "$SALT$HASH"
    for (const std::string& text : {
             std::string("$argon2i$v=19$m=65536,t=2,p=1") + salt_and_hash,
             std::string("$argon2id$v=16$m=65536,t=2,p=1") + salt_and_hash,
             std::string("$argon2id$m=65536,t=2,p=1") + salt_and_hash,
             std::string("$argon2id$v=19$m=065536,t=2,p=1") + salt_and_hash,
             std::string("$argon2id$v=19$m=65536,t=+2,p=1") + salt_and_hash,
             std::string("$argon2id$v=19$t=2,m=65536,p=1") + salt_and_hash,
             std::string("$argon2id$v=19$m=65536,t=2,p=1,x=1") + salt_and_hash,
             std::string("$argon2id$v=19$m=65536, t=2,p=1") + salt_and_hash,
             hash + " ",
             hash + "$",
             hash + "A",
             hash.substr(0, hash.size() - 1),
             hash.substr(0, hash.size() - 1) + "=",
             hash.substr(0, hash.size() - 1) + "!",
             hash.substr(0, hash.find('$', 20) + 1) + "A" + hash.substr(hash.find('$', 20) + 1),
             std::string(),
             std::string("$argon2id$"),
         })
        EXPECT_FALSE(is_password_hash(text)) << text;
}

}  // namespace
}  // namespace vm
