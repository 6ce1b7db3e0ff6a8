-- Processing cost of Qor Kestrin against x42's 1/3-octave spectrum analyzer,
-- both on one stereo track of a headless Ardour session at 48 kHz fed with
-- the Dummy backend's pink noise. Ardour's per-processor statistics give each
-- plug-in's average time per cycle; divided by the cycle length that is its
-- time per stereo frame. Our plug-in comes first and passes the audio through
-- unchanged, so both see the same signal.
--
-- Arguments: seconds to measure (default 10).

dofile(os.getenv("QOR_ARDOUR_LIB"))

local SECONDS = tonumber(arg[1]) or 10
local WARM_UP = 1
local OURS = { id = "Qor Kestrin", kind = ARDOUR.PluginType.VST3 }
local PEER = { id = "http://gareus.org/oss/lv2/meters#spectr30stereo", kind = ARDOUR.PluginType.LV2 }

local function measure()
    local session = Qor.create_session("peer-benchmark")
    local track = Qor.add_stereo_track(session, "Pink noise")
    local peer = Qor.add_plugin(session, track, PEER.id, PEER.kind, 0):to_insert()
    local ours = Qor.add_plugin(session, track, OURS.id, OURS.kind, 0):to_insert()
    local frames = session:get_block_size()

    -- Leave out the first cycles (page faults, cache warm-up) where Ardour
    -- lets us reset its statistics.
    Qor.run_for(WARM_UP)
    for _, insert in ipairs({ ours, peer }) do
        pcall(function() insert:clear_stats() end)
    end
    Qor.run_for(SECONDS)

    local results = {}
    for _, entry in ipairs({ { "ours", ours }, { "peer", peer } }) do
        local name, insert = entry[1], entry[2]
        local stats = Qor.insert_stats(insert)
        assert(stats and stats.avg > 0, "Ardour has no statistics for " .. insert:plugin(0):name())
        results[name] = stats.avg / frames
        results[name .. "_min"] = stats.min / frames
        print(string.format("%-36s %9.2f us per cycle of %d frames (min %d, max %d, dev %.2f)"
            .. "  =  %.4f us per stereo frame",
            insert:plugin(0):name(), stats.avg, frames, stats.min, stats.max, stats.dev, results[name]))
    end
    print(string.format("ratio ours / peer = %.4f (goal: at most 0.1)", results.ours / results.peer))
    -- The fastest cycles show the cost without the machine's other load.
    print(string.format("ratio of the fastest cycles = %.4f", results.ours_min / results.peer_min))
    Qor.check(true, "measured for " .. SECONDS .. " s at " .. session:nominal_sample_rate() .. " Hz")
end

Qor.start_dummy("Pink Noise")
local ok, err = pcall(measure)
Qor.check(ok, "benchmark session" .. (ok and "" or (": " .. tostring(err))))
Qor.close_session()
Qor.finish()
