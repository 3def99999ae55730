# Read by ctest once the tests are discovered. ctest starts the tests that took longest in its last run first, but a
# fresh build has no last run: the few long journeys would start in their turn among the short ones and end last, long
# after the rest. A pattern gives every test it matches a cost, about its seconds under the sanitizers on a quiet
# machine, so that a part of a journey split later is covered without a word here. The first match counts.
set(longest
    "KeptInput\\." 60
    "AnEscape\\." 30
    "Picture\\.EveryUnfilteredPicture" 23
    "PictureBudget\\." 23
    "Resizes\\." 23
    "RandomInput\\." 20
    "TutorialJourney\\.LeavingAtAnyStep" 18
    "Openings\\.TabsAndSwitches" 17
    "WholeFrames\\." 17
    "TablePageJourney\\.WatchesAGame" 16
    "ReconnectJourney\\.AServerBack" 16
    "HostileHostTest\\.ATrickledHandshake" 15
    "LobbyRidersJourney\\.AnInvitation" 12
    "ProtectedPlacesJourney\\.TheEndings" 12)

list(LENGTH longest count)
math(EXPR last "${count} - 2")
foreach(test IN LISTS velmora-tests_TESTS)
    foreach(at RANGE 0 ${last} 2)
        list(GET longest ${at} pattern)
        if(test MATCHES "${pattern}")
            math(EXPR at "${at} + 1")
            list(GET longest ${at} seconds)
            set_tests_properties("${test}" PROPERTIES COST ${seconds})
            break()
        endif()
    endforeach()
endforeach()
