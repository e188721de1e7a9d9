# Weapons owned across a save and a load: weapons_save.kvs fires a round of the boy's pistol and saves;
# a run with --load finds the count (23) and the rounds in the inventory again, once, and the weapon-shop
# clerk shown; an emptied pistol comes back with its count 0. A body that owns only the katana leaves the
# clerk hidden. Run with -DKARSTVALE=<program> -DSCRIPTS=<dir> -DWORK=<dir>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(save "Managers/SaveGameManager SaveGameManager")
set(inventory "Characters/PlayerBoy Inventory")
set(clerk "Weapons/WeaponShopClerk GameObject active")

# Runs a script file with the runner's options; a failure stops the check with its name.
function(run_script name script args)
  execute_process(COMMAND ${KARSTVALE} run ${script} ${args} --strict-names
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name} failed (${status}): ${err}")
  endif()
endfunction()

# Writes the script text (after two seconds of the world: the hand-over is done) and runs it.
function(check name text args)
  file(WRITE ${WORK}/${name}.kvs "seconds 2\n${text}")
  run_script(${name} ${WORK}/${name}.kvs "${args}")
endfunction()

set(pistol "--data;${WORK}/pistol")
run_script("weapons_save.kvs" ${SCRIPTS}/weapons_save.kvs "--new-game;${pistol}")
set(loaded
  "expect ${save} HasPistol [-1,23,-1,-1,-1]\n"
  "expect ${save} HasKatana [-1,-1,-1,-1,-1]\n"
  "expect ${inventory} m_Counts[1] {\"m_ItemType\":\"Pistol\",\"m_Loaded\":1,\"m_Unloaded\":0}\n"
  "expect ${inventory} m_Counts[2] {\"m_ItemType\":\"PistolBullet\",\"m_Loaded\":0,\"m_Unloaded\":23}\n"
  "expect ${clerk} true\n"
  "save\n"
  "expect ${save} HasPistol [-1,23,-1,-1,-1]\n")
string(JOIN "" loaded ${loaded})
check(pistol_load "${loaded}" "--load;${pistol}")
# Loaded and saved again, the count is still 23, not doubled.
check(pistol_load_again "${loaded}" "--load;${pistol}")

# Every round fired: the count 0 is stored and restored, and the pistol still opens the shop.
check(pistol_empty
  "set ${inventory} m_Counts[2] {\"m_ItemType\":\"PistolBullet\",\"m_Loaded\":0,\"m_Unloaded\":0}\nsave\n"
  "--load;${pistol}")
check(pistol_empty_load
  "expect ${save} HasPistol [-1,0,-1,-1,-1]\nexpect ${inventory} m_Counts[1] {\"m_ItemType\":\"Pistol\",\"m_Loaded\":1,\"m_Unloaded\":0}\nexpect ${clerk} true\n"
  "--load;${pistol}")

set(katana "--data;${WORK}/katana")
check(katana_save
  "warp 118 0 26\nframes 3\nsave\nexpect ${save} HasKatana [-1,1,-1,-1,-1]\n"
  "--new-game;${katana}")
check(katana_load
  "expect ${save} HasKatana [-1,1,-1,-1,-1]\nexpect ${inventory} m_Counts[1] {\"m_ItemType\":\"Katana\",\"m_Loaded\":1,\"m_Unloaded\":0}\nexpect ${clerk} false\n"
  "--load;${katana}")
