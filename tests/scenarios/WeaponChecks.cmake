# Weapons owned across a save and a load: weapons_save.kvs fires a round of the boy's pistol and saves;
# a run with --load finds the count (23) and the rounds in the inventory again, once, and the weapon-shop
# clerk shown. A body that owns only the katana leaves the clerk hidden. Run with -DKARSTVALE=<program>
# -DSCRIPTS=<dir> -DWORK=<dir>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_script name script args)
  execute_process(COMMAND ${KARSTVALE} run ${script} ${args} --strict-names
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name} failed (${status}): ${err}")
  endif()
endfunction()

run_script("weapons_save.kvs" ${SCRIPTS}/weapons_save.kvs "--new-game;--data;${WORK}/pistol")
file(WRITE ${WORK}/load.kvs
  "seconds 2\n"
  "expect Managers/SaveGameManager SaveGameManager HasPistol [-1,23,-1,-1,-1]\n"
  "expect Managers/SaveGameManager SaveGameManager HasKatana [-1,-1,-1,-1,-1]\n"
  "expect Characters/PlayerBoy Inventory m_Counts[1] {\"m_ItemType\":\"Pistol\",\"m_Loaded\":1,\"m_Unloaded\":0}\n"
  "expect Characters/PlayerBoy Inventory m_Counts[2] {\"m_ItemType\":\"PistolBullet\",\"m_Loaded\":0,\"m_Unloaded\":23}\n"
  "expect \"Roster/Clerks/Kenta Sasaki\" GameObject active true\n"
  "save\n"
  "expect Managers/SaveGameManager SaveGameManager HasPistol [-1,23,-1,-1,-1]\n")
run_script("the pistol's load" ${WORK}/load.kvs "--load;--data;${WORK}/pistol")
# Loaded and saved again, the count is still 23, not doubled.
run_script("the pistol's second load" ${WORK}/load.kvs "--load;--data;${WORK}/pistol")

# Every round fired: the count 0 is stored and restored, and the pistol still opens the shop.
file(WRITE ${WORK}/empty.kvs
  "seconds 2\n"
  "set Characters/PlayerBoy Inventory m_Counts[2] {\"m_ItemType\":\"PistolBullet\",\"m_Loaded\":0,\"m_Unloaded\":0}\n"
  "save\n"
  "expect Managers/SaveGameManager SaveGameManager HasPistol [-1,0,-1,-1,-1]\n")
run_script("emptying the pistol" ${WORK}/empty.kvs "--load;--data;${WORK}/pistol")
file(WRITE ${WORK}/empty_load.kvs
  "seconds 2\n"
  "expect Managers/SaveGameManager SaveGameManager HasPistol [-1,0,-1,-1,-1]\n"
  "expect Characters/PlayerBoy Inventory m_Counts[1] {\"m_ItemType\":\"Pistol\",\"m_Loaded\":1,\"m_Unloaded\":0}\n"
  "expect \"Roster/Clerks/Kenta Sasaki\" GameObject active true\n")
run_script("the empty pistol's load" ${WORK}/empty_load.kvs "--load;--data;${WORK}/pistol")

file(WRITE ${WORK}/katana.kvs
  "seconds 2\n"
  "warp 118 0 26\n"
  "frames 3\n"
  "expect Characters/PlayerBoy Inventory m_Counts[1] {\"m_ItemType\":\"Katana\",\"m_Loaded\":1,\"m_Unloaded\":0}\n"
  "save\n"
  "expect Managers/SaveGameManager SaveGameManager HasKatana [-1,1,-1,-1,-1]\n")
run_script("the katana's save" ${WORK}/katana.kvs "--new-game;--data;${WORK}/katana")
file(WRITE ${WORK}/katana_load.kvs
  "seconds 2\n"
  "expect Managers/SaveGameManager SaveGameManager HasKatana [-1,1,-1,-1,-1]\n"
  "expect Characters/PlayerBoy Inventory m_Counts[1] {\"m_ItemType\":\"Katana\",\"m_Loaded\":1,\"m_Unloaded\":0}\n"
  "expect \"Roster/Clerks/Kenta Sasaki\" GameObject active false\n")
run_script("the katana's load" ${WORK}/katana_load.kvs "--load;--data;${WORK}/katana")
