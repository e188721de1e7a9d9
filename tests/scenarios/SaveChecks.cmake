# Save and load through the runner: save.kvs changes and saves a new game, a second run with --load
# finds every value again, and play --load reaches the world. Run with -DKARSTVALE=<program>
# -DSCRIPTS=<dir> -DWORK=<dir>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(data ${WORK}/data)

execute_process(COMMAND ${KARSTVALE} run ${SCRIPTS}/save.kvs --new-game --data ${data}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "save.kvs failed (${status}): ${err}")
endif()

set(npc "\"Roster/Class1_2/Sakura Yamaguchi\"")
file(WRITE ${WORK}/load.kvs
  "frames 5\n"
  "expect Characters/PlayerBoy CharacterStatus Money 4321\n"
  "expect ${npc} CharacterStatus Likability[8] 45\n"
  "expect ${npc} CharacterStatus isMood 3\n"
  "expect ${npc} CharacterStatus ID 20\n"
  "expect Characters/PlayerBoy CharacterStatus items [\"Characters/PlayerBoy/Juice(Clone)\"]\n"
  "expect Managers/SaveGameManager SaveGameManager Saved [true, false]\n")
execute_process(COMMAND ${KARSTVALE} run ${WORK}/load.kvs --load --data ${data}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the load run did not find the saved values (${status}): ${err}")
endif()

# Without --load the same data folder starts a new game: nothing of the save comes back.
file(WRITE ${WORK}/new.kvs "frames 5\nexpect Characters/PlayerBoy CharacterStatus Money 500\n"
                           "expect ${npc} CharacterStatus isMood 0\n")
execute_process(COMMAND ${KARSTVALE} run ${WORK}/new.kvs --new-game --data ${data}
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a new game over a save should start from the defaults (${status}): ${err}")
endif()

execute_process(COMMAND ${KARSTVALE} play --load --hours 1 --data ${data}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "play --load failed (${status}): ${err}")
endif()
if(NOT out MATCHES "\\| money 4321 \\|.*\\| save ")
  message(FATAL_ERROR "play --load should reach the world with the saved money and a save state: ${out}")
endif()

# Money lying in the town: items_pickups.kvs takes money objects 0 and 2 and saves; a loaded game
# keeps exactly those hidden and the others shown (the roof's money was never revealed, so it stays
# hidden as well), and the player's bought and found items come back.
set(items_data ${WORK}/items-data)
execute_process(COMMAND ${KARSTVALE} run ${SCRIPTS}/items_pickups.kvs --new-game --data ${items_data}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "items_pickups.kvs failed (${status}): ${err}")
endif()
file(WRITE ${WORK}/items-load.kvs
  "frames 5\n"
  "expect Moneys/Money0 GameObject active false\n"
  "expect Moneys/Money1 GameObject active true\n"
  "expect Moneys/Money2 GameObject active false\n"
  "expect Moneys/Money3 GameObject active true\n"
  "expect Moneys/MoneyRoof GameObject active false\n"
  "expect MoneyActiveManager MoneyActiveManager MoneyFlag [1, 0, 1, 0, 1]\n"
  "expect ItemPickups/PricedTakoyaki GameObject active false\n"
  "expect Characters/PlayerBoy CharacterStatus Money 4321\n"
  "expect Characters/PlayerBoy CharacterStatus items[0].Name \"Takoyaki\"\n"
  "expect Characters/PlayerBoy CharacterStatus items[1].Name \"Juice\"\n")
execute_process(COMMAND ${KARSTVALE} run ${WORK}/items-load.kvs --load --strict-names --data ${items_data}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the load run did not bring the money objects back as saved (${status}): ${out} ${err}")
endif()
