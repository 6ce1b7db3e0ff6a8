-- The main job's Ardour part: the installed plug-in on a stereo track of a
-- headless session at 48 kHz, fed with the Dummy backend's pink noise. Prints
-- the band levels as Ardour received them from the plug-in, one line
-- "band <slot> <peak dB> <RMS dB>" per band.

dofile(os.getenv("QOR_ARDOUR_LIB"))

local PLUGIN = Qor.Kestrin.name
local SECONDS = 2

local function run()
    local session = Qor.create_session("main-job")
    local track = Qor.add_stereo_track(session, "Pink noise")
    local insert = Qor.add_plugin(session, track, PLUGIN, ARDOUR.PluginType.VST3):to_insert()
    local plugin = insert:plugin(0)
    print(string.format("Ardour: \"%s\" by %s on a stereo track, %d Hz, %d samples per cycle",
        plugin:name(), plugin:maker(), session:nominal_sample_rate(), session:get_block_size()))
    Qor.check(plugin:name() == PLUGIN, "Ardour loaded the plug-in")
    Qor.run_for(SECONDS)
    local stats = Qor.insert_stats(insert)
    if Qor.check(stats ~= nil, "Ardour measured the plug-in's processing") then
        print(string.format("%d s of pink noise processed; %.1f us per cycle on average",
            SECONDS, stats.avg))
    end
    for channel = 0, 1 do
        local level = track:peak_meter():meter_level(channel, ARDOUR.MeterType.MeterPeak)
        Qor.check(level > -40,
            string.format("track output %d carries the signal through the plug-in: peak %.1f dBFS", channel + 1, level))
    end
    local first_band = Qor.Kestrin.output_index(plugin, Qor.Kestrin.first_band_id)
    if Qor.check(first_band ~= nil, "Ardour lists the plug-in's band meters") then
        for slot = 0, Qor.Kestrin.band_count - 1 do
            local packed = ARDOUR.LuaAPI.get_plugin_insert_param(insert, first_band + slot, false)
            local peak, rms = Qor.Kestrin.decode_band(packed)
            print(string.format("band %d %.2f %.2f", slot, Qor.db(peak), Qor.db(rms)))
        end
    end
end

Qor.start_dummy("Pink Noise")
local ok, err = pcall(run)
Qor.check(ok, "Ardour session" .. (ok and "" or (": " .. tostring(err))))
Qor.close_session()
Qor.finish()
